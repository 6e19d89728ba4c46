// SPDX-License-Identifier: MIT
#include "ui/pack_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <cstring>
#include <vector>

#include "packs/model/pack_text.h"
#include "ui/file_dialog.h"
#include "ui/pack_finding_text.h"
#include "ui/system_reason.h"

namespace {

// More notes than these go to the details, which scroll: a message box grows with its text.
constexpr qsizetype kNotesInText = 5;

// Looks the text up in the "PackExport" context when called; the QT_TRANSLATE_NOOP strings in the
// format table are only marked for extraction, so they are translated here, each time a menu is
// built.
QString Translated(const char* text) { return QCoreApplication::translate("PackExport", text); }

// One export format: `name` is the key handed to the menu's callback and matched in
// TExportDialog::Execute, `caption` the untranslated menu text, `filter` the save dialog's
// pattern, which only the "html" and "definitions" formats use.
struct FormatEntry {
  const char* name;
  const char* caption;
  const char* filter;
};

// Built once, on the first call, and kept for the program's life; the entries' order is the order
// of the Export submenu's twelve entries.
const std::vector<FormatEntry>& Entries() {
  static const std::vector<FormatEntry> entries = {
      {"zelvo", QT_TRANSLATE_NOOP("PackExport", "Messenger's list with its pictures…"), "*"},
      {"pidgin", QT_TRANSLATE_NOOP("PackExport", "Pidgin theme…"), "*.tar.gz"},
      {"adium", QT_TRANSLATE_NOOP("PackExport", "Adium emoticon set…"), "*.zip"},
      {"xmpp", QT_TRANSLATE_NOOP("PackExport", "XMPP icon set…"), "*.jisp"},
      {"kde", QT_TRANSLATE_NOOP("PackExport", "KDE emoticon theme…"), "*.tar.gz"},
      {"miranda", QT_TRANSLATE_NOOP("PackExport", "Miranda smiley set…"), "*.zip"},
      {"phpbb", QT_TRANSLATE_NOOP("PackExport", "phpBB smiley pack…"), "*.zip"},
      {"mastodon", QT_TRANSLATE_NOOP("PackExport", "Mastodon custom emoji…"), "*.tar.gz"},
      {"misskey", QT_TRANSLATE_NOOP("PackExport", "Misskey custom emoji…"), "*.zip"},
      {"pleroma", QT_TRANSLATE_NOOP("PackExport", "Pleroma emoji pack…"), "*.zip"},
      {"definitions", QT_TRANSLATE_NOOP("PackExport", "Definition list…"), "*.txt"},
      {"html", QT_TRANSLATE_NOOP("PackExport", "Sheet to look at (HTML)…"), "*.html"},
  };
  return entries;
}

// Same quoting and cutting as QuotedForExport, so every name in this file's messages looks alike.
QString Quoted(const std::string& utf8) { return QuotedForExport(utf8); }

/// A field of what a pack says about itself, as the writers name it ("name", "author", ...).
QString InfoFieldWording(const std::string& field) {
  //: Fields of what a pack says about itself, inside "The pack's %1 holds a character...".
  if (field == "name") return QCoreApplication::translate("PackExport", "name");
  // Only these four field names and "name" are translated; any other field comes back as its raw
  // name, untranslated.
  if (field == "author") return QCoreApplication::translate("PackExport", "author");
  if (field == "description") return QCoreApplication::translate("PackExport", "description");
  if (field == "version") return QCoreApplication::translate("PackExport", "version");
  return QString::fromStdString(field);
}

}  // namespace

// The quote marks go through translation, so a language can use its own; the text is first cut by
// ShortenedForMessage, as every pack message cuts it.
QString QuotedForExport(const std::string& utf8) {
  return QCoreApplication::translate("PackExport", "\"%1\"")
      .arg(QString::fromStdString(emoconv::ShortenedForMessage(utf8)));
}

namespace {

/// The name of a detail of a pack that a note gives (`PackDetailName`), worded.
QString DetailWording(const std::string& detail) {
  // Maps the detail names that a kDetailLeftOut note carries; "licence" is worded as the pictures'
  // licences.
  if (detail == "category") return Translated(QT_TRANSLATE_NOOP("PackExport", "categories"));
  if (detail == "keywords") return Translated(QT_TRANSLATE_NOOP("PackExport", "keywords"));
  if (detail == "licence") return Translated(QT_TRANSLATE_NOOP("PackExport", "pictures' licences"));
  if (detail == "homepage") return Translated(QT_TRANSLATE_NOOP("PackExport", "homepage"));
  // Every name not matched above, whatever it is, is worded as the pack's licence.
  return Translated(QT_TRANSLATE_NOOP("PackExport", "licence"));
}

}  // namespace

// Builds the phrase naming the emoticon by its picture once, then picks a sentence by `note.kind`;
// `number`, `text` and `new_name` mean different things per kind, as noted at the cases.
QString WriteNoteWording(const emoconv::WriteNote& note, const PictureWording& picture) {
  using emoconv::WriteNoteKind;
  // An empty PictureWording falls back to the picture's path, quoted and cut.
  const QString picture_name = picture ? picture(note.picture) : Quoted(note.picture);
  // Said at the emoticon's place or in a report of many: named by its picture, which the user
  // sees, rather than by a number.
  const QString emoticon =
      QCoreApplication::translate("PackExport", "The emoticon of picture %1").arg(picture_name);
  // Quoted for every kind, though only the cases about one text put it in their sentence.
  const QString text = Quoted(note.text);
  switch (note.kind) {
    case WriteNoteKind::kEmptyText:
      return QCoreApplication::translate("PackExport", "%1: an empty text is left out.")
          .arg(emoticon);
    case WriteNoteKind::kControlCharacter:
      return QCoreApplication::translate(
                 "PackExport",
                 "%1: text %2 is left out: it holds a line end or a control character.")
          .arg(emoticon, text);
    case WriteNoteKind::kNotInCodePage:
      return QCoreApplication::translate("PackExport",
                                         "%1: text %2 is left out: Windows-1250 cannot store it.")
          .arg(emoticon, text);
    case WriteNoteKind::kCommaOrQuote:
      return QCoreApplication::translate(
                 "PackExport",
                 "%1: text %2 is left out: a definition list cannot hold a comma or a double "
                 "quote.")
          .arg(emoticon, text);
    // Here `note.number` is the format's longest text.
    case WriteNoteKind::kTextTooLong:
      return QCoreApplication::translate("PackExport",
                                         "%1: text %2 is left out: the format holds %3 at most.")
          .arg(emoticon, text)
          .arg(note.number);
    case WriteNoteKind::kLineTooLong:
      return QCoreApplication::translate("PackExport",
                                         "%1: text %2 is left out: the picture's line is full.")
          .arg(emoticon, text);
    case WriteNoteKind::kQuoteBeforeComma:
      return QCoreApplication::translate(
                 "PackExport",
                 "%1: text %2 is left out: the format cannot hold a quote before a comma.")
          .arg(emoticon, text);
    case WriteNoteKind::kMissingPicture:
      return QCoreApplication::translate("PackExport", "%1 is left out: its picture is missing.")
          .arg(emoticon);
    case WriteNoteKind::kPictureTooLarge:
      return QCoreApplication::translate("PackExport", "%1 is left out: its picture is too large.")
          .arg(emoticon);
    case WriteNoteKind::kUnreadablePicture:
      return QCoreApplication::translate("PackExport",
                                         "%1 is left out: its picture cannot be read.")
          .arg(emoticon);
    case WriteNoteKind::kPictureSizeUnknown:
      return QCoreApplication::translate(
                 "PackExport",
                 "%1 is left out: the format needs the picture's size, which cannot be read.")
          .arg(emoticon);
    // `note.number` is the bound in bytes; the shift floors it to whole MiB, e.g. 50,000,000 bytes
    // gives 47.
    case WriteNoteKind::kPicturesPastBound:
      return QCoreApplication::translate("PackExport",
                                         "%1 is left out: the pictures written would pass %2 MiB.")
          .arg(emoticon)
          .arg(note.number >> 20);
    case WriteNoteKind::kNoTextLeft:
      return QCoreApplication::translate("PackExport",
                                         "%1 is left out: none of its texts can be written.")
          .arg(emoticon);
    // Names only the picture, with its new file name, not the emoticon phrase, because the note is
    // about the file.
    case WriteNoteKind::kPictureRenamed:
      return QCoreApplication::translate("PackExport", "Picture %1 is written as %2.")
          .arg(picture_name, Quoted(note.new_name));
    // For this kind `note.text` holds a detail name ("category", "keywords", ...), not an emoticon
    // text.
    case WriteNoteKind::kDetailLeftOut:
      return QCoreApplication::translate("PackExport",
                                         "The format cannot hold the pack's %1; it is left out.")
          .arg(DetailWording(note.text));
    case WriteNoteKind::kNoShortcode:
      return QCoreApplication::translate("PackExport",
                                         "%1: text %2 is left out: it is no :shortcode:.")
          .arg(emoticon, text);
    // `new_name` is the bare shortcode; the colons are added here, so "smile" shows as ":smile:"
    // in quotes.
    case WriteNoteKind::kShortcodeFromPicture:
      return QCoreApplication::translate("PackExport",
                                         "%1: no text is a :shortcode:; it is written as %2.")
          .arg(emoticon, Quoted(":" + note.new_name + ":"));
    case WriteNoteKind::kOneShortcode:
      return QCoreApplication::translate(
                 "PackExport", "%1: text %2 is left out: an emoji has one shortcode, here %3.")
          .arg(emoticon, text, Quoted(note.new_name));
    // A positive `number` is the server's length limit; zero means the text broke the character
    // rule instead.
    case WriteNoteKind::kShortcodeRule:
      if (note.number > 0) {
        return QCoreApplication::translate(
                   "PackExport",
                   "%1: text %2 is left out: the server takes a shortcode of %3 characters at "
                   "most.")
            .arg(emoticon, text)
            .arg(note.number);
      }
      return QCoreApplication::translate(
                 "PackExport",
                 "%1: text %2 is left out: the server takes ASCII letters, digits and \"_\" "
                 "only.")
          .arg(emoticon, text);
    case WriteNoteKind::kSameShortcode:
      return QCoreApplication::translate("PackExport",
                                         "%1: text %2 is left out: another emoji has it, as %3.")
          .arg(emoticon, text, Quoted(note.new_name));
    case WriteNoteKind::kPictureType:
      return QCoreApplication::translate("PackExport",
                                         "%1 is left out: the server takes no picture of its type.")
          .arg(emoticon);
    // `number` is in bytes and the division floors it, e.g. 262,144 bytes gives 256 KiB.
    case WriteNoteKind::kPictureBytesOver:
      return QCoreApplication::translate("PackExport",
                                         "%1 is left out: the server takes %2 KiB at most.")
          .arg(emoticon)
          .arg(note.number / 1024);
    case WriteNoteKind::kPicturePixelsOver:
      return QCoreApplication::translate("PackExport",
                                         "%1 is left out: the server takes %2 pixels at most.")
          .arg(emoticon)
          .arg(note.number);
    case WriteNoteKind::kPictureBytesAdvice:
      return QCoreApplication::translate("PackExport",
                                         "%1: the server advises pictures of %2 KiB at most.")
          .arg(emoticon)
          .arg(note.number / 1024);
    // `note.text` names the picture's type and is shown unquoted inside parentheses.
    case WriteNoteKind::kPictureTypeAdvice:
      return QCoreApplication::translate(
                 "PackExport",
                 "%1: other fediverse servers may not show a picture of its type (%2).")
          .arg(emoticon, QString::fromStdString(note.text));
    case WriteNoteKind::kFileNameRule:
      return QCoreApplication::translate(
                 "PackExport",
                 "%1 is left out: its picture would be written as %2, a name the server skips.")
          .arg(emoticon, Quoted(note.new_name));
    // `note.text` holds the field's name, worded by InfoFieldWording.
    case WriteNoteKind::kInfoChanged:
      return QCoreApplication::translate(
                 "PackExport",
                 "The pack's %1 holds a character the format cannot hold there; it is replaced.")
          .arg(InfoFieldWording(note.text));
  }
  // Reached only when `note.kind` holds a value that no case names; the wording is then empty.
  return {};
}

namespace {

// Builds one sentence per failure kind; kCreate and kNone leave the switch and share the "Cannot
// create" wording below it.
QString FailureText(const emoconv::PackOutputFailure& failure) {
  using Kind = emoconv::PackOutputFailure::Kind;
  // Converted with the explicit byte length, so the whole std::string is taken even past a NUL
  // byte.
  const QString path =
      QString::fromUtf8(failure.path.data(), static_cast<qsizetype>(failure.path.size()));
  switch (failure.kind) {
    case Kind::kFolderNotEmpty:
      return QCoreApplication::translate(
                 "PackExport", "Cannot export into \"%1\": it exists and is not an empty folder.")
          .arg(path);
    case Kind::kArchive:
      return QCoreApplication::translate("PackExport", "Cannot make the archive \"%1\": %2")
          .arg(path, QString::fromStdString(failure.reason));
    case Kind::kWrite:
      return QCoreApplication::translate("PackExport", "Cannot write file \"%1\": %2")
          .arg(path, SystemReason(failure.number));
    case Kind::kCreate:
    // kNone gets the same "Cannot create" sentence as kCreate.
    case Kind::kNone:
      break;
  }
  return QCoreApplication::translate("PackExport", "Cannot create \"%1\": %2")
      .arg(path, SystemReason(failure.number));
}

}  // namespace

// The save dialog comes from MakeFileDialog and is destroyed on return; on cancel `path` keeps the
// value it came with.
bool TExportDialog::Execute(QWidget* parent, const QString& format, QString& path) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the user name a path that does not exist yet, which a new folder for a pack
  // needs.
  dialog->setFileMode(QFileDialog::AnyFile);
  // The dialog never asks about an existing path itself; ExportReporter::ConfirmReplace is the
  // declared place for that question.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const FormatEntry& entry : Entries()) {
    // Only the entry whose name equals `format` adds filters; an unknown format leaves the list
    // empty.
    if (format != QLatin1String(entry.name)) continue;
    // These two formats write a single file, so they get their entry's own pattern. Any other
    // format gets "New folder or archive (*)" plus the archive patterns; for "pidgin" its entry's
    // "*.tar.gz" goes unused.
    if (format == QLatin1String("html") || format == QLatin1String("definitions")) {
      filters << QLatin1String(entry.filter);
    } else {
      filters << QCoreApplication::translate("PackExport", "New folder or archive (*)")
              << QStringLiteral("*.tar.gz *.tgz *.zip *.jisp");
    }
  }
  dialog->setNameFilters(filters);
  // Preselects the path chosen before, if any.
  if (!path.isEmpty()) dialog->selectFile(path);
  // Cancelling, or accepting with nothing selected, returns false with `path` unchanged.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  path = dialog->selectedFiles().constFirst();
  return true;
}

void MessageBoxExportReporter::Show(QWidget* parent, const QString& caption, const QString& text,
                                    const QString& details) {
  // When `details` is empty the box offers no details area, so a short report shows `text` alone.
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
  box.setDetailedText(details);
  box.exec();
}

bool MessageBoxExportReporter::ConfirmReplace(QWidget* parent, const QString& caption,
                                              const QString& path) {
  // No is the default button, so pressing Enter keeps the existing file.
  return QMessageBox::question(
             parent, caption,
             QCoreApplication::translate("PackExport", "\"%1\" exists already. Replace it?")
                 .arg(path),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Replaces the text box's default context menu with one built on each request; the lambda holds
// `box` by reference, and because `box` is the connection's context, the connection ends when the
// box is destroyed.
void AddExportMenu(QPlainTextEdit& box, std::function<void(const QString& format)> chosen) {
  box.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&box, &QWidget::customContextMenuRequested, &box,
                   [&box, chosen = std::move(chosen)](const QPoint& at) {
                     // The standard menu is built fresh for the point clicked and deleted when the
                     // lambda returns, together with the Export submenu it owns.
                     const std::unique_ptr<QMenu> menu(box.createStandardContextMenu(at));
                     menu->addSeparator();
                     QMenu* exports =
                         menu->addMenu(QCoreApplication::translate("PackExport", "Export"));
                     // The object name lets the submenu be looked up by name.
                     exports->setObjectName(QStringLiteral("ExportMenu"));
                     for (const FormatEntry& entry : Entries()) {
                       // The entry's caption is translated now; each action stores the format's
                       // name as its data.
                       QAction* action = exports->addAction(Translated(entry.caption));
                       action->setData(QLatin1String(entry.name));
                     }
                     QAction* picked = menu->exec(box.viewport()->mapToGlobal(at));
                     // exec returns null when the menu is dismissed, and the standard entries
                     // carry no data, so only an export entry reaches `chosen`.
                     if (picked && picked->data().isValid()) chosen(picked->data().toString());
                   });
}

// A failed export yields only FailureText, with no details; otherwise the text gives the counts
// written, then the notes.
ExportMessage ExportReport(const emoconv::ExportResult& result, const QString& path,
                           const PictureWording& picture, const QStringList& more_notes) {
  if (result.status == emoconv::ExportResult::Status::kFailed) {
    return {FailureText(result.failure), {}};
  }
  ExportMessage message;
  // The counts become int for the %n plural forms of the counting helpers.
  const auto count = [](std::size_t number) { return static_cast<int>(number); };
  message.text =
      QCoreApplication::translate("PackExport", "Written to \"%1\": %2, %3, %4.")
          .arg(path, EmoticonsCountedAsObject(count(result.emoticons)),
               TextsCounted(count(result.texts)), PicturesCounted(count(result.pictures)));
  QStringList notes;
  // The writer's notes come first, in their order, then `more_notes` as given.
  for (const emoconv::WriteNote& note : result.notes) notes << WriteNoteWording(note, picture);
  notes << more_notes;
  // Up to five notes go into the text, one per line, and the details stay empty. With six, the
  // text ends with "6 notes: see the details." and the details hold all six, one per line.
  if (notes.size() <= kNotesInText) {
    for (const QString& note : notes) message.text += QLatin1Char('\n') + note;
  } else {
    const int count = static_cast<int>(notes.size());
    //: After what an export wrote: how many notes its details hold.
    message.text +=
        QLatin1Char('\n') +
        QCoreApplication::translate("PackExport", "%n notes: see the details.", nullptr, count);
    message.details = notes.join(QLatin1Char('\n'));
  }
  return message;
}
