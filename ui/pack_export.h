// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "packs/pipeline/pack_export.h"

class QPlainTextEdit;
class QWidget;

/// Asks where to write an export. Abstract so that tests hand in a stand-in.
class ExportDialog {
 public:
  virtual ~ExportDialog() = default;

  /// Asks where to write `format` ("pidgin", ..., "html"); true with `path` when chosen. A pack
  /// goes into a new folder of that name, or into an archive when the name ends in .tar.gz,
  /// .tgz, .zip or .jisp.
  virtual bool Execute(QWidget* parent, const QString& format, QString& path) = 0;
};

/// The system's save dialog, with the kinds of file that suit the format.
class TExportDialog : public ExportDialog {
 public:
  bool Execute(QWidget* parent, const QString& format, QString& path) override;
};

/// Tells how an export went, and asks before a file is replaced. Abstract so that no test
/// waits on a message box.
class ExportReporter {
 public:
  virtual ~ExportReporter() = default;
  /// Shows `text`; `details`, when not empty, in an area of its own that scrolls.
  virtual void Show(QWidget* parent, const QString& caption, const QString& text,
                    const QString& details) = 0;
  /// Whether the existing file `path` is to be replaced by the export.
  virtual bool ConfirmReplace(QWidget* parent, const QString& caption, const QString& path) = 0;
};

/// Modal message boxes: an information icon, the details behind Qt's "Show Details..."; the
/// standard Yes and No for the question, No by default.
class MessageBoxExportReporter : public ExportReporter {
 public:
  void Show(QWidget* parent, const QString& caption, const QString& text,
            const QString& details) override;
  bool ConfirmReplace(QWidget* parent, const QString& caption, const QString& path) override;
};

/// What the window exports through.
struct ExportSeams {
  std::unique_ptr<ExportDialog> dialog = std::make_unique<TExportDialog>();
  std::unique_ptr<ExportReporter> reporter = std::make_unique<MessageBoxExportReporter>();
};

/// Adds an "Export" submenu, one entry a format and one for the sheet, to the context menu of
/// `box`, below its own entries; choosing one calls `chosen` with the format's name.
void AddExportMenu(QPlainTextEdit& box, std::function<void(const QString& format)> chosen);

/// How a picture of the pack written is named to the user, quoted: by default its path in the
/// pack.
using PictureWording = std::function<QString(const std::string& picture)>;

/// A name or a text of a pack, quoted and cut as every message about a pack cuts it.
QString QuotedForExport(const std::string& utf8);

/// One note of a writer, worded for the window: what it could not write as the pack has it.
QString WriteNoteWording(const emoconv::WriteNote& note, const PictureWording& picture = {});

/// What the window says after an export: `text`, what was written, or why it failed; `details`,
/// every note when there are too many for `text`.
struct ExportMessage {
  QString text;
  QString details;
};

/// The message after an export to `path`: the written counts and the writer's notes, then
/// `more_notes` (worded already); or, when it failed, why.
ExportMessage ExportReport(const emoconv::ExportResult& result, const QString& path,
                           const PictureWording& picture = {}, const QStringList& more_notes = {});
