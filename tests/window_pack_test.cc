// SPDX-License-Identifier: MIT
// The window opens packs as it opens lists: Memo1 shows the pack's own definition file (or a
// list made from a pack without one), its records go onto Memo2, and the findings, marks and
// picture tooltips come from the pack, also from inside an archive.
#include <plist/plist.h>
#include <unistd.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QtTest>
#include <deque>
#include <string>

#include "tests/pack_fixtures.h"
#include "tests/sample_pictures.h"
#include "tests/window_seams.h"
#include "ui/language.h"
#include "ui/line_marks.h"
#include "ui/unit1.h"

namespace {

void WriteString(const QString& path, const std::string& bytes) {
  WriteBytes(path, QByteArray::fromStdString(bytes));
}

/// The position of line `line` (from 0) of `memo`.
int LineStart(QPlainTextEdit* memo, int line) {
  const QString text = memo->document()->toPlainText();
  int position = 0;
  for (int i = 0; i < line; ++i) position = static_cast<int>(text.indexOf(u'\n', position)) + 1;
  return position;
}

QPoint LineCentre(QPlainTextEdit* memo, int line) {
  QTextCursor cursor(memo->document());
  cursor.setPosition(LineStart(memo, line));
  memo->setTextCursor(cursor);
  memo->ensureCursorVisible();
  return memo->cursorRect(cursor).center();
}

/// The tooltip that hovering line `line` of `memo` shows.
QString Tooltip(QPlainTextEdit* memo, int line) {
  const QPoint centre = LineCentre(memo, line);
  QHelpEvent hover(QEvent::ToolTip, centre, memo->viewport()->mapToGlobal(centre));
  QCoreApplication::sendEvent(memo->viewport(), &hover);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

/// The local file that a tooltip's picture is shown from, or an empty text.
QString PictureShown(const QString& tooltip) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).match(tooltip);
  return match.hasMatch() ? QUrl(match.captured(1)).toLocalFile() : QString();
}

/// An Adium set's plist in binary form, with one text a definition list cannot hold.
std::string BinaryPlist() {
  plist_t root = plist_new_dict();
  plist_t emoticons = plist_new_dict();
  plist_t smile = plist_new_dict();
  plist_t texts = plist_new_array();
  plist_array_append_item(texts, plist_new_string(":)"));
  plist_array_append_item(texts, plist_new_string(":-\""));
  plist_dict_set_item(smile, "Equivalents", texts);
  plist_dict_set_item(emoticons, "smile.gif", smile);
  plist_dict_set_item(root, "Emoticons", emoticons);
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  std::string out(bytes, length);
  std::free(bytes);
  plist_free(root);
  return out;
}

/// Makes QDir::tempPath() give `path` while it lives.
class TempPathGuard {
 public:
  explicit TempPathGuard(const QString& path) : before_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(path));
  }
  ~TempPathGuard() {
    if (before_.isNull()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", before_);
    }
  }
  TempPathGuard(const TempPathGuard&) = delete;
  TempPathGuard& operator=(const TempPathGuard&) = delete;

 private:
  QByteArray before_;
};

const std::string kTheme =
    "Name=Faces\nDescription=Three faces\nAuthor=Me\n\n[default]\n"
    "smile.gif :-) :)\n"
    "quote.gif :-\" a,b\n"
    "heart.gif <3\n"
    "emoji.gif \xF0\x9F\x99\x82 :emoji:\n";

}  // namespace

class WindowPackTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form_ = nullptr;
  ScriptedOpen* open_ = nullptr;
  ScriptedOpen* folder_ = nullptr;
  RecordingFailures* failures_ = nullptr;
  ScriptedExport* export_ = nullptr;
  RecordingExportReporter* reports_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;
  std::string smile_ = emoconv::samples::GifPicture(16, 16);
  std::string quote_ = emoconv::samples::PngPicture(20, 18);
  std::string emoji_ = emoconv::samples::GifPicture(12, 12);

  QString Path(const char* name) const { return dir_->filePath(QString::fromUtf8(name)); }
  QPlainTextEdit* Memo(const char* name) const {
    return form_->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
  }

  /// Opens `path` through the open dialog and waits for the command to end.
  void Open(const QString& path) {
    if (!path.isEmpty()) open_->answers.push_back(path);
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    form_->Button1Click();
    if (form_->Busy()) QVERIFY(ended.wait(60000));
  }

  /// A Pidgin theme in the folder `name`: its heart picture is missing.
  QString MakeTheme(const char* name) {
    const QString folder = Path(name);
    QDir().mkpath(folder);
    WriteString(folder + "/theme", kTheme);
    WriteString(folder + "/smile.gif", smile_);
    WriteString(folder + "/quote.gif", quote_);
    WriteString(folder + "/emoji.gif", emoji_);
    return folder;
  }

  /// A Pidgin theme zipped as `name`: one picture, `picture` as smile.gif, of the text `text`.
  QString MakeThemeZip(const char* name, const char* text, const std::string& picture) {
    using emoconv::pack_test::Entry;
    const std::string theme =
        std::string("Name=x\nDescription=x\nAuthor=x\n\n[default]\nsmile.gif ") + text + "\n";
    WriteString(Path(name), emoconv::pack_test::MakeArchive(
                                {Entry("theme", theme), Entry("smile.gif", picture)}, "zip"));
    return Path(name);
  }

 private slots:
  // The window's English, as the program installs it: counts in their plural forms.
  void initTestCase() {
    InstallLanguage(*QCoreApplication::instance(), QLocale(QLocale::English));
  }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    ScriptedWindow window;
    WindowSeams seams = window.Seams();
    open_ = window.open;
    folder_ = window.folder;
    failures_ = window.failures;
    export_ = window.exports;
    reports_ = window.reports;
    form_ = new TForm1(std::move(seams));
    form_->resize(900, 600);
    form_->show();
  }

  void cleanup() {
    delete form_;
    form_ = nullptr;
  }

  // A folder opens: Memo1 shows the theme itself, every text that the messenger's list can hold
  // gets its record (a comma and a double quote too), and what is left out is said at its line.
  void themeFolderShowsItsOwnFileAndConverts() {
    const QString folder = MakeTheme("faces");
    form_->OpenFile(folder);
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    if (form_->Busy()) QVERIFY(ended.wait(60000));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));

    QCOMPARE(Memo("Memo1")->toPlainText(), QString::fromUtf8(kTheme.data()));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:-)\nsmile.gif\n-1\n:)\nsmile.gif\n-1\n:-\"\nquote.gif\n"
                            "-1\na,b\nquote.gif\n-1\n<3\nheart.gif\n-1\n:emoji:\nemoji.gif\n"));
    const LineMarks& marks = form_->Memo1Marks();
    QVERIFY2(marks.TooltipOf(0).contains(QStringLiteral("; 1 picture missing.")),
             qPrintable(marks.TooltipOf(0)));
    QCOMPARE(marks.TooltipOf(5), QString());
    QCOMPARE(marks.TooltipOf(7), QStringLiteral("Picture \"heart.gif\" is not in the pack."));
    QCOMPARE(marks.TooltipOf(8),
             QStringLiteral("The emoticon text \"\U0001F642\" of picture \"emoji.gif\" is dropped: "
                            "Windows-1250 cannot hold it."));

    // A line's tooltip shows its picture, copied from the pack byte for byte.
    const QString smile = Tooltip(Memo("Memo1"), 5);
    QVERIFY2(smile.contains(QStringLiteral("smile.gif: 16 \u00D7 16 pixels")), qPrintable(smile));
    QCOMPARE(ReadBytes(PictureShown(smile)), QByteArray::fromStdString(smile_));
    // From the pack's own folder, which holds them under their names in the records.
    QCOMPARE(PictureShown(smile), folder + QStringLiteral("/smile.gif"));
    QVERIFY(Tooltip(Memo("Memo1"), 7).contains(QStringLiteral("heart.gif")));
    // So does a record's.
    const QString record = Tooltip(Memo("Memo2"), 8);
    QVERIFY2(record.contains(QStringLiteral("quote.gif: 20 \u00D7 18 pixels")), qPrintable(record));
  }

  // A text and a picture name that would clear a terminal are left out, named at their lines
  // with the control character escaped; a second definition file is named as not read.
  void controlCharactersAndUnreadFilesAreNamed() {
    const QString folder = Path("hostile");
    QDir().mkpath(folder);
    WriteString(folder + "/theme", "[default]\nsmile.gif :) \x1B[2J\n\x1B]0;x\x07.gif :x\n");
    WriteString(folder + "/x.msl", "Smiley = \"smile.gif\", 0, \":P\", \"x\"\n");
    WriteString(folder + "/smile.gif", smile_);
    Open(folder);
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QCOMPARE(Memo("Memo2")->toPlainText(), QStringLiteral("-1\n:)\nsmile.gif\n"));
    const LineMarks& marks = form_->Memo1Marks();
    QCOMPARE(marks.TooltipOf(1),
             QStringLiteral("The emoticon text \"\\x1B[2J\" of picture \"smile.gif\" holds the "
                            "control character \\x1B; it is dropped."));
    QCOMPARE(marks.TooltipOf(2),
             QStringLiteral("The picture name \"\\x1B]0;x\\x07.gif\" holds the control character "
                            "\\x1B; its emoticon is left out."));
    QVERIFY2(marks.TooltipOf(0).contains(QStringLiteral(
                 "Only this definition file is read, as pidgin; not read: \"x.msl\".")),
             qPrintable(marks.TooltipOf(0)));
  }

  // Memo1 changed and converted again (the open dialog cancelled) is read as the pack's format
  // with the pack's pictures, not as a definition list.
  void changedThemeConvertsInItsFormat() {
    Open(MakeTheme("faces"));
    // Typed at the end of the smile's line, as a user types.
    QTextCursor cursor(Memo("Memo1")->document());
    cursor.setPosition(LineStart(Memo("Memo1"), 6) - 1);
    Memo("Memo1")->setTextCursor(cursor);
    QTest::keyClicks(Memo("Memo1"), QStringLiteral(" :-D"));
    Memo("Memo2")->clear();
    Open(QString());
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QVERIFY2(
        Memo("Memo2")->toPlainText().startsWith(QStringLiteral(
            "-1\n:-)\nsmile.gif\n-1\n:)\nsmile.gif\n-1\n:-D\nsmile.gif\n-1\n:-\"\nquote.gif\n")),
        qPrintable(Memo("Memo2")->toPlainText()));
    QVERIFY(form_->Memo1Marks().TooltipOf(7).contains(QStringLiteral("not in the pack")));
  }

  // An archive opens too: its pictures are shown from inside it.
  void archiveShowsPicturesFromInside() {
    using emoconv::pack_test::Entry;
    const std::string icondef =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<icondef>\n"
        " <meta><name>Set</name></meta>\n"
        " <icon>\n  <text>:-)</text>\n  <object mime=\"image/gif\">smile.gif</object>\n </icon>\n"
        " <icon>\n  <text>&lt;3</text>\n  <object mime=\"image/png\">heart.png</object>\n"
        " </icon>\n</icondef>\n";
    const std::string heart = emoconv::samples::PngPicture(24, 10);
    WriteString(Path("set.jisp"),
                emoconv::pack_test::MakeArchive(
                    {Entry("set/icondef.xml", icondef), Entry("set/smile.gif", smile_),
                     Entry("set/heart.png", heart)},
                    "zip"));
    Open(Path("set.jisp"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QCOMPARE(Memo("Memo1")->toPlainText(), QString::fromStdString(icondef));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:-)\nsmile.gif\n-1\n<3\nheart.png\n"));
    const QString record = Tooltip(Memo("Memo2"), 5);
    QVERIFY2(record.contains(QStringLiteral("heart.png: 24 \u00D7 10 pixels")), qPrintable(record));
    QCOMPARE(ReadBytes(PictureShown(record)), QByteArray::fromStdString(heart));
    QVERIFY(!PictureShown(record).startsWith(dir_->path()));
    // The icon's line of the icon definition shows its picture too.
    QVERIFY(Tooltip(Memo("Memo1"), 9).contains(QStringLiteral("heart.png: 24")));

    // The user ends with a folder that holds the messenger's list and its pictures.
    export_->answers.push_back(Path("for the messenger"));
    form_->ExportClick(QStringLiteral("zelvo"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QCOMPARE(ReadBytes(Path("for the messenger/emotki.lst")),
             QByteArray("-1\r\n:-)\r\nsmile.gif\r\n-1\r\n<3\r\nheart.png\r\n"));
    QCOMPARE(ReadBytes(Path("for the messenger/heart.png")), QByteArray::fromStdString(heart));
    QCOMPARE(ReadBytes(Path("for the messenger/smile.gif")), QByteArray::fromStdString(smile_));
    QCOMPARE(reports_->shown.size(), 1);
  }

  // The window's export of a pack's records writes the same folder as the command line's
  // --pack-dir: the same list byte for byte, the same picture names and bytes.
  void exportWritesTheFolderTheCommandLineWrites() {
    const QString pack = Path("faces");
    QDir().mkpath(pack + "/a");
    QDir().mkpath(pack + "/b");
    WriteString(pack + "/theme",
                "Name=Faces\nDescription=x\nAuthor=x\n\n[default]\n"
                "a/Smile.gif :) :-)\nb/smile.gif :D\nj\xC4\x99zyk.gif :P\ncon.gif :c\n"
                "x\xF0\x9F\x99\x82.gif :e \xF0\x9F\x99\x82\ngone.gif :g\n");
    WriteString(pack + "/a/Smile.gif", smile_);
    WriteString(pack + "/b/smile.gif", quote_);
    WriteString(pack + "/j\xC4\x99zyk.gif", emoji_);
    WriteString(pack + "/con.gif", smile_);
    WriteString(pack + "/x\xF0\x9F\x99\x82.gif", quote_);
    Open(pack);
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    export_->answers.push_back(Path("window"));
    form_->ExportClick(QStringLiteral("zelvo"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));

    QProcess cli;
    cli.start(QStringLiteral(EMOCONV_CLI), {QStringLiteral("--pack-dir"), Path("cli"), pack});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QStringList names = QDir(Path("cli")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(Path("window")).entryList(QDir::Files, QDir::Name), names);
    QVERIFY2(names.contains(QStringLiteral("_con.gif")), qPrintable(names.join(' ')));
    QVERIFY2(names.contains(QString::fromUtf8("j\xC4\x99zyk.gif")), qPrintable(names.join(' ')));
    QVERIFY(!names.contains(QStringLiteral("gone.gif")));
    for (const QString& name : names) {
      QCOMPARE(ReadBytes(Path("window") + '/' + name), ReadBytes(Path("cli") + '/' + name));
    }
  }

  // A folder opens from Memo1's context menu or with Ctrl+Shift+O; a picture chosen in the
  // open dialog is answered with how to open its folder.
  void folderOpensWithoutDragging() {
    auto* memo1 = Memo("Memo1");
    QStringList entries;
    QTimer::singleShot(0, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu || !menu->isVisible()) continue;
        for (QAction* action : menu->actions()) entries << action->objectName();
        menu->close();
      }
    });
    emit memo1->customContextMenuRequested(QPoint(5, 5));
    QVERIFY2(entries.contains(QStringLiteral("OpenFolderAction")), qPrintable(entries.join(' ')));
    QVERIFY(entries.size() > 3);  // the box's own entries stay

    // Cancelled, nothing happens; chosen, the folder opens as a pack.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    memo1->setPlainText(QStringLiteral("typed"));
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo1->toPlainText(), QStringLiteral("typed"));
    QVERIFY(Memo("Memo2")->toPlainText().isEmpty());
    folder_->answers.push_back(MakeTheme("faces"));
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    if (form_->Busy()) QVERIFY(ended.wait(60000));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QVERIFY(memo1->toPlainText().startsWith(QStringLiteral("Name=Faces")));
    QVERIFY(Memo("Memo2")->toPlainText().contains(QStringLiteral("smile.gif")));

    Open(Path("faces/smile.gif"));
    QCOMPARE(failures_->shown.size(), 1);
    QVERIFY2(failures_->shown[0].contains(QStringLiteral("It is a picture, not a list")) &&
                 failures_->shown[0].contains(QStringLiteral("Ctrl+Shift+O")),
             qPrintable(failures_->shown[0]));
  }

  // An existing file is replaced only when the user says so; the open pack never.
  void exportAsksBeforeReplacingAndRefusesTheOpenPack() {
    using emoconv::pack_test::Entry;
    const QString theme = Path("pidgin.tar.gz");
    WriteString(theme, emoconv::pack_test::MakeArchive(
                           {Entry("theme", "Name=x\n\n[default]\nsmile.gif :A:\n"),
                            Entry("smile.gif", smile_)},
                           "tar.gz"));
    Open(theme);
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    // The name offered drops the whole archive ending, and names the pack written.
    export_->answers.push_back(Path("set"));
    form_->ExportClick(QStringLiteral("pidgin"));
    QCOMPARE(export_->offered.last(), QStringLiteral("pidgin"));
    QVERIFY(ReadBytes(Path("set/theme")).contains("Name=pidgin\n"));

    WriteBytes(Path("old.tar.gz"), "old");
    reports_->replace_answers = {false, true};
    for (const char* expected : {"old", "\x1F\x8B"}) {
      const qsizetype reports = reports_->shown.size();
      export_->answers.push_back(Path("old.tar.gz"));
      form_->ExportClick(QStringLiteral("kde"));
      QVERIFY(ReadBytes(Path("old.tar.gz")).startsWith(expected));
      QCOMPARE(reports_->shown.size(), reports + (expected[0] == 'o' ? 0 : 1));
    }
    QCOMPARE(reports_->asked_to_replace, QStringList({Path("old.tar.gz"), Path("old.tar.gz")}));

    const QByteArray pack = ReadBytes(theme);
    for (const char* format : {"pidgin", "html"}) {
      export_->answers.push_back(theme);
      form_->ExportClick(QString::fromLatin1(format));
      QCOMPARE(failures_->shown.size(), 1);
      QVERIFY2(failures_->shown[0].contains(QStringLiteral("open in the window")),
               qPrintable(failures_->shown[0]));
      failures_->shown.clear();
    }
    QCOMPARE(ReadBytes(theme), pack);
    QCOMPARE(reports_->asked_to_replace.size(), 2);
  }

  // The sheet of a pack is the one the command line writes, from the pack: its places, its
  // pictures and its findings, worded in the window's language.
  void sheetOfAnOpenPackIsTheCommandLines() {
    const QString pack = MakeTheme("faces");
    Open(pack);
    export_->answers.push_back(Path("window.html"));
    form_->ExportClick(QStringLiteral("html"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QProcess cli;
    cli.start(QStringLiteral(EMOCONV_CLI), {QStringLiteral("--to"), QStringLiteral("html"),
                                            QStringLiteral("-o"), Path("cli.html"), pack});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    // The findings' sentences are the window's own; everything else is the same.
    const QRegularExpression finding(QStringLiteral("<li>[^<]*</li>"));
    QString window = QString::fromUtf8(ReadBytes(Path("window.html")));
    QString command_line = QString::fromUtf8(ReadBytes(Path("cli.html")));
    QVERIFY(command_line.contains(QStringLiteral("theme:6")));
    QVERIFY(command_line.contains(QStringLiteral("<h1>Faces</h1>")));
    QVERIFY(window.contains(
        QStringLiteral("<li>Picture &quot;heart.gif&quot; is not in the pack.</li>")));
    QCOMPARE(window.count(finding), command_line.count(finding));
    QVERIFY(window.count(finding) >= 2);
    window.replace(finding, QStringLiteral("<li/>"));
    command_line.replace(finding, QStringLiteral("<li/>"));
    QCOMPARE(window, command_line);
  }

  // The records of lists from two folders: each picture named by its list, a picture file
  // that both name copied once, what the check flags noted, every note in the details.
  void exportOfTwoListsNamesPicturesByTheirLists() {
    QDir().mkpath(Path("a"));
    QDir().mkpath(Path("b"));
    WriteString(Path("a/smile.gif"), smile_);
    // One picture file in both folders.
    QCOMPARE(::link(QFile::encodeName(Path("a/smile.gif")).constData(),
                    QFile::encodeName(Path("b/smile.gif")).constData()),
             0);
    WriteString(Path("a/first.txt"), "\":)\",\"smile.gif\"\r\n");
    std::string second = "\":-)\",\"smile.gif\"\r\n";
    for (int i = 1; i <= 6; ++i) {
      const std::string name = "bad" + std::to_string(i) + ".gif";
      second += "\":" + std::to_string(i) + "\",\"" + name + "\"\r\n";
      WriteString(Path("b/") + QString::fromStdString(name),
                  emoconv::samples::WithGarbageGifPixels(emoji_));
    }
    WriteString(Path("b/second.txt"), second);
    WriteString(Path("a/third.txt"), "\":]\",\"smile.gif\"\r\n");
    Open(Path("a/first.txt"));
    Open(Path("b/second.txt"));
    Open(Path("a/third.txt"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    export_->answers.push_back(Path("out"));
    form_->ExportClick(QStringLiteral("zelvo"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QStringList files = QDir(Path("out")).entryList(QDir::Files, QDir::Name);
    QVERIFY2(files.count(QStringLiteral("smile.gif")) == 1 && !files.contains("smile-2.gif"),
             qPrintable(files.join(' ')));
    QCOMPARE(ReadBytes(Path("out/emotki.lst")).count("smile.gif"), 3);

    const QString& report = reports_->shown.last();
    const QString& details = reports_->details.last();
    QVERIFY2(report.contains(QStringLiteral("6 notes: see the details")), qPrintable(report));
    for (int i = 1; i <= 6; ++i) {
      QVERIFY2(details.contains(QStringLiteral("\"bad%1.gif\" of \"second.txt\"").arg(i)),
               qPrintable(details));
    }
    QVERIFY2(!details.contains(QRegularExpression(QStringLiteral("\"\\d+/"))), qPrintable(details));
    QVERIFY(!report.contains(QStringLiteral("more")));
  }

  // What an archive must not hold is left out and said at the line that names it; a picture
  // name too long for a folder gets a short one, and is still shown.
  void hostileArchiveEntriesAreSaidAtTheirLines() {
    using emoconv::pack_test::Entry;
    const std::string long_name = std::string(200, 'L') + ".gif";
    const std::string theme =
        "Name=x\nDescription=x\nAuthor=x\n\n[default]\nsmile.gif :s:\n"
        "link.gif :l:\n" +
        long_name + " :long:\n";
    WriteString(Path("hostile.zip"),
                emoconv::pack_test::MakeArchive(
                    {Entry("theme", theme), Entry("smile.gif", smile_),
                     Entry("link.gif", {}, AE_IFLNK, "smile.gif"), Entry(long_name, emoji_)},
                    "zip"));
    Open(Path("hostile.zip"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    const QString short_name = QString(56, u'L') + QStringLiteral(".gif");
    QCOMPARE(
        Memo("Memo2")->toPlainText(),
        QStringLiteral("-1\n:s:\nsmile.gif\n-1\n:l:\nlink.gif\n-1\n:long:\n") + short_name + u'\n');
    const LineMarks& marks = form_->Memo1Marks();
    QVERIFY2(marks.TooltipOf(6).contains(QStringLiteral("\"link.gif\" is left out: it is a link")),
             qPrintable(marks.TooltipOf(6)));
    QVERIFY2(marks.TooltipOf(7).contains(QStringLiteral("is written as \"%1\"").arg(short_name)),
             qPrintable(marks.TooltipOf(7)));
    const QString long_tooltip = Tooltip(Memo("Memo1"), 7);
    QVERIFY2(long_tooltip.contains(short_name + QStringLiteral(": 12 \u00D7 12 pixels")),
             qPrintable(long_tooltip));
  }

  // A binary plist has no text to show: Memo1 shows a definition list made from the set.
  void binaryPlistShowsAMadeList() {
    QDir().mkpath(Path("set.AdiumEmoticonset"));
    WriteString(Path("set.AdiumEmoticonset/Emoticons.plist"), BinaryPlist());
    WriteString(Path("set.AdiumEmoticonset/smile.gif"), smile_);
    Open(Path("set.AdiumEmoticonset"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QCOMPARE(Memo("Memo1")->toPlainText(), QStringLiteral("\":)\",\"smile.gif\"\n"));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:)\nsmile.gif\n-1\n:-\"\nsmile.gif\n"));
  }

  // Records of two packs keep their own pictures when exported together, also where both
  // packs name a picture alike.
  void exportTakesEachRecordsPictureFromItsOwnPack() {
    Open(MakeThemeZip("a.zip", ":A:", smile_));
    Open(MakeThemeZip("b.zip", ":B:", emoji_));
    export_->answers.push_back(Path("both"));
    form_->ExportClick(QStringLiteral("zelvo"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    const QList<QByteArray> list = ReadBytes(Path("both/emotki.lst")).split('\n');
    QCOMPARE(list.size(), 7);
    QCOMPARE(list[1], QByteArray(":A:\r"));
    QCOMPARE(list[4], QByteArray(":B:\r"));
    QCOMPARE(ReadBytes(Path("both/") + QString::fromLatin1(list[2].chopped(1))),
             QByteArray::fromStdString(smile_));
    QCOMPARE(ReadBytes(Path("both/") + QString::fromLatin1(list[5].chopped(1))),
             QByteArray::fromStdString(emoji_));
  }

  // An Adium set's reader knows its emoticons by their keys: the marks and pictures go to the
  // lines of those keys.
  void adiumFindingsStandAtTheirKeys() {
    Open(QStringLiteral(EMOCONV_EXAMPLES_DIR "/kolorowe.AdiumEmoticonset"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    const LineMarks& marks = form_->Memo1Marks();
    QVERIFY2(marks.TooltipOf(19).contains(QStringLiteral("Windows-1250 cannot hold it")),
             qPrintable(marks.TooltipOf(19)));
    QVERIFY2(marks.TooltipOf(30).contains(QStringLiteral("is defined again")),
             qPrintable(marks.TooltipOf(30)));
    QVERIFY(Tooltip(Memo("Memo1"), 8).contains(QStringLiteral("usmiech.png: ")));
    // Its tab-indented lines keep the boxes' tab stops of eight characters, not Qt's 80 pixels.
    QVERIFY2(Memo("Memo1")->tabStopDistance() < 60,
             qPrintable(QString::number(Memo("Memo1")->tabStopDistance())));
    // A line of an emoticon's texts names no picture.
    QTRY_COMPARE(Tooltip(Memo("Memo1"), 12), QString());
  }

  // A key whose name holds an entity reference is still found at its own line: the line comes
  // from the reader's XML tree, not from looking for the name's text in the file.
  void adiumKeyHoldingAnEntityIsMarkedAtItsLine() {
    QDir().mkpath(Path("amp.AdiumEmoticonset"));
    WriteString(Path("amp.AdiumEmoticonset/Emoticons.plist"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<plist version=\"1.0\">\n<dict>\n<key>Emoticons</key>\n<dict>\n"
                "<key>a&amp;b.png</key>\n"                                   // line 6
                "<dict><key>Equivalents</key><array><string>:)</string></array></dict>\n"
                "<key>a&amp;c.png</key>\n"                                   // line 8
                "<dict><key>Equivalents</key><array><string>:)</string></array></dict>\n"
                "</dict>\n</dict>\n</plist>\n");
    WriteString(Path("amp.AdiumEmoticonset/a&b.png"), smile_);
    WriteString(Path("amp.AdiumEmoticonset/a&c.png"), smile_);
    Open(Path("amp.AdiumEmoticonset"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    const LineMarks& marks = form_->Memo1Marks();
    // The second key's text repeats the first's: the finding stands at line 8, nowhere else.
    QVERIFY2(marks.TooltipOf(7).contains(QStringLiteral("is defined again")),
             qPrintable(marks.TooltipOf(7)));
    QCOMPARE(marks.TooltipOf(5).contains(QStringLiteral("is defined again")), false);
  }

  // A folder of pictures has no text file: Memo1 shows a definition list made from it, and a
  // text that such a list cannot hold still gets its record, with a word at its line.
  void pictureFolderShowsAMadeList() {
    QDir().mkpath(Path("pictures"));
    WriteString(Path("pictures/smile.gif"), smile_);
    WriteString(Path("pictures/a,b.png"), quote_);
    // Dropped on the window.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("pictures"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Memo("Memo2")->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    QCoreApplication::sendEvent(Memo("Memo2")->viewport(), &drop);
    if (form_->Busy()) QVERIFY(ended.wait(60000));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:a,b:\na_b.png\n-1\n:smile:\nsmile.gif\n"));
    const QString list = Memo("Memo1")->toPlainText();
    QVERIFY2(list.contains(QStringLiteral("\":smile:\",\"smile.gif\"")), qPrintable(list));
    QVERIFY2(!list.contains(QStringLiteral("a,b")), qPrintable(list));
    QVERIFY2(form_->Memo1Marks().TooltipOf(0).contains(QStringLiteral("a definition list cannot "
                                                                      "hold a comma")),
             qPrintable(form_->Memo1Marks().TooltipOf(0)));
    const int smile_line = static_cast<int>(list.left(list.indexOf(":smile:")).count(u'\n'));
    QVERIFY(Tooltip(Memo("Memo1"), smile_line).contains(QStringLiteral("smile.gif: 16")));
  }

  // The pictures copied out of a pack go to a folder private to the user, which lives as long
  // as the records in Memo2 may name them: a pack that does not open leaves none behind, and
  // clearing the boxes or closing the window removes them all.
  void copiedPicturesLiveAsLongAsRecordsNameThem() {
    const QString temp = Path("temp");
    QVERIFY(QDir().mkpath(temp));
    const TempPathGuard guard(temp);
    const auto copies = [&] {
      return QDir(temp).entryList({QStringLiteral("emoconv-pack-*")}, QDir::Dirs | QDir::Hidden);
    };
    const QString a = MakeThemeZip("a.zip", ":A:", smile_);
    const QString b = MakeThemeZip("b.zip", ":B:", emoji_);
    const std::string zip =
        emoconv::pack_test::MakeArchive({emoconv::pack_test::Entry("theme", kTheme)}, "zip");
    WriteString(Path("cut.zip"), zip.substr(0, zip.size() / 2));

    Open(a);
    QCOMPARE(copies().size(), 1);
    const QString folder = QDir(temp).filePath(copies().front());
    QCOMPARE(QFile::permissions(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                             QFileDevice::WriteUser | QFileDevice::ExeUser);
    QVERIFY(PictureShown(Tooltip(Memo("Memo2"), 2)).startsWith(folder + u'/'));

    Open(Path("cut.zip"));
    QCOMPARE(failures_->shown.size(), 1);
    QCOMPARE(copies(), QStringList{QFileInfo(folder).fileName()});
    // The records of the first pack still show their pictures.
    QVERIFY(Tooltip(Memo("Memo2"), 2).contains(QStringLiteral("smile.gif: 16")));

    Open(b);
    QCOMPARE(copies().size(), 2);
    QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);
    QCOMPARE(copies(), QStringList());

    Open(a);
    QCOMPARE(copies().size(), 1);
    delete form_;
    form_ = nullptr;
    QCOMPARE(copies(), QStringList());
  }

  // A pack that cannot be read is refused with its reason; the boxes keep what they held, and
  // a plain list opened after a pack is a plain list again.
  void brokenPackIsRefusedAndListsStayLists() {
    WriteString(Path("typed.txt"), "\":)\",\"smile.gif\"\r\n");
    Open(Path("typed.txt"));
    const QString memo1 = Memo("Memo1")->toPlainText();
    const QString memo2 = Memo("Memo2")->toPlainText();
    std::string zip = emoconv::pack_test::MakeArchive(
        {emoconv::pack_test::Entry("theme", kTheme), emoconv::pack_test::Entry("x", smile_)},
        "zip");
    WriteString(Path("cut.zip"), zip.substr(0, zip.size() / 2));
    Open(Path("cut.zip"));
    QCOMPARE(failures_->shown.size(), 1);
    QVERIFY2(failures_->shown[0].contains(QStringLiteral("cut.zip")),
             qPrintable(failures_->shown[0]));
    QCOMPARE(Memo("Memo1")->toPlainText(), memo1);
    QCOMPARE(Memo("Memo2")->toPlainText(), memo2);

    Open(MakeTheme("faces"));
    Open(Path("typed.txt"));
    QCOMPARE(Memo("Memo1")->toPlainText(), memo1);
    Memo("Memo2")->clear();
    Open(QString());
    QCOMPARE(Memo("Memo2")->toPlainText(), QStringLiteral("-1\n:)\nsmile.gif\n"));
  }
};

QTEST_MAIN(WindowPackTest)
#include "window_pack_test.moc"
