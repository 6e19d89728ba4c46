// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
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

/// Tells how an export went. Abstract so that no test waits on a message box.
class ExportReporter {
 public:
  virtual ~ExportReporter() = default;
  virtual void Show(QWidget* parent, const QString& caption, const QString& text) = 0;
};

/// A modal message box with an information icon.
class MessageBoxExportReporter : public ExportReporter {
 public:
  void Show(QWidget* parent, const QString& caption, const QString& text) override;
};

/// What the window exports through.
struct ExportSeams {
  std::unique_ptr<ExportDialog> dialog = std::make_unique<TExportDialog>();
  std::unique_ptr<ExportReporter> reporter = std::make_unique<MessageBoxExportReporter>();
};

/// Adds an "Export" submenu, one entry a format and one for the sheet, to the context menu of
/// `box`, below its own entries; choosing one calls `chosen` with the format's name.
void AddExportMenu(QPlainTextEdit& box, std::function<void(const QString& format)> chosen);

/// One note of a writer, worded for the window: what it could not write as the pack has it.
QString WriteNoteWording(const emoconv::WriteNote& note);

/// What the window says after an export: what was written and, for the first notes, what
/// could not be; or, when it failed, why.
QString ExportReport(const emoconv::ExportResult& result, const QString& path);
