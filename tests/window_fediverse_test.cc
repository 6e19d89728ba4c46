// SPDX-License-Identifier: MIT
// The window opens the fediverse servers' packs as it opens any other: a Misskey export, a
// Pleroma pack of either kind and a Mastodon archive, found by what they hold. Memo1 shows the
// pack's own file (or a list made from Mastodon's pictures), Memo2 the records of its
// shortcodes, the title their count, and the marks say what was left out, at its line where the
// file has lines and on the first line, with its place, where it has none.
#include <QDir>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "tests/pack_fixtures.h"
#include "tests/sample_pictures.h"
#include "tests/window_seams.h"
#include "ui/language.h"
#include "ui/line_marks.h"
#include "ui/unit1.h"

namespace {

using emoconv::pack_test::Entry;
using emoconv::pack_test::MakeArchive;

/// The window's title after converting `count` emoticons without an error.
QString Title(int count) {
  return QString::number(count) + QString::fromUtf8(
                                      " emotikon, bl\xC4\x99"
                                      "dy: 0");
}

}  // namespace

class WindowFediverseTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form_ = nullptr;
  ScriptedOpen* open_ = nullptr;
  RecordingFailures* failures_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;
  std::string blob_ = emoconv::samples::PngPicture(16, 16);
  std::string cat_ = emoconv::samples::GifPicture(12, 12);

  QString Path(const char* name) const { return dir_->filePath(QString::fromUtf8(name)); }
  QPlainTextEdit* Memo(const char* name) const {
    return form_->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
  }
  void WriteString(const char* name, const std::string& bytes) const {
    WriteBytes(Path(name), QByteArray::fromStdString(bytes));
  }
  QString MarkOf(int line) const { return form_->Memo1Marks().TooltipOf(line); }

  /// Opens `path` through the open dialog (none: the dialog cancelled, Memo1 converted again)
  /// and waits for the command to end.
  void Open(const QString& path) {
    if (!path.isEmpty()) open_->answers.push_back(path);
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    form_->Button1Click();
    if (form_->Busy()) QVERIFY(ended.wait(60000));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
  }

 private slots:
  void initTestCase() { InstallLanguage(*QCoreApplication::instance(), QLocale(QLocale::English)); }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    ScriptedWindow window;
    WindowSeams seams = window.Seams();
    open_ = window.open;
    failures_ = window.failures;
    form_ = new TForm1(std::move(seams));
    form_->resize(900, 600);
    form_->show();
  }

  void cleanup() {
    delete form_;
    form_ = nullptr;
  }

  // A Misskey export: meta.json as it is, an emoji the server could not download and one whose
  // file leads out of the pack named by their numbers; changed and converted again, Memo1 is
  // read as meta.json still.
  void misskeyExportShowsItsMetaJson() {
    const std::string meta =
        "{\"metaVersion\":2,\"emojis\":[\n"
        " {\"fileName\":\"blob.png\",\"downloaded\":true,\"emoji\":{\"name\":\"blob\"}},\n"
        " {\"fileName\":\"gone.png\",\"downloaded\":false,\"emoji\":{\"name\":\"gone\"}},\n"
        " {\"fileName\":\"../evil.png\",\"downloaded\":true,\"emoji\":{\"name\":\"evil\"}}\n"
        "]}\n";
    WriteString("custom-emojis.zip",
                MakeArchive({Entry("meta.json", meta), Entry("blob.png", blob_)}, "zip"));
    Open(Path("custom-emojis.zip"));
    QCOMPARE(Memo("Memo1")->toPlainText(), QString::fromStdString(meta));
    QCOMPARE(Memo("Memo2")->toPlainText(), QStringLiteral("-1\n:blob:\nblob.png\n"));
    QCOMPARE(form_->windowTitle(), Title(1));
    const QString first = MarkOf(0);
    QVERIFY2(first.contains(QStringLiteral(
                 "meta.json (emoji 2): \":gone:\" is left out: the server could not download "
                 "its picture when exporting")),
             qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("meta.json (emoji 3): The picture name "
                                           "\"../evil.png\" leads out of the pack")),
             qPrintable(first));

    // Typed after the name, as a user types.
    const QString name = QStringLiteral("\"name\":\"blob");
    QTextCursor cursor(Memo("Memo1")->document());
    cursor.setPosition(static_cast<int>(Memo("Memo1")->toPlainText().indexOf(name) + name.size()));
    Memo("Memo1")->setTextCursor(cursor);
    QTest::keyClicks(Memo("Memo1"), QStringLiteral("by"));
    Memo("Memo2")->clear();
    Open(QString());
    QCOMPARE(Memo("Memo2")->toPlainText(), QStringLiteral("-1\n:blobby:\nblob.png\n"));
  }

  // A Pleroma folder with pack.json: its shortcodes in order, a file leading out of the pack
  // named by its shortcode.
  void pleromaPackJsonShowsItself() {
    QDir().mkpath(Path("blobs"));
    const std::string pack =
        "{\"files\": {\"cat\": \"cat.gif\", \"blob\": \"blob.png\", \"evil\": \"../../x.png\"},\n"
        " \"pack\": {\"license\": \"CC0\"}}\n";
    WriteString("blobs/pack.json", pack);
    WriteString("blobs/blob.png", blob_);
    WriteString("blobs/cat.gif", cat_);
    Open(Path("blobs"));
    QCOMPARE(Memo("Memo1")->toPlainText(), QString::fromStdString(pack));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:blob:\nblob.png\n-1\n:cat:\ncat.gif\n"));
    QCOMPARE(form_->windowTitle(), Title(2));
    QVERIFY2(MarkOf(0).contains(QStringLiteral("pack.json (file \"evil\"): The picture name "
                                               "\"../../x.png\" leads out of the pack")),
             qPrintable(MarkOf(0)));
  }

  // A Pleroma folder with the older emoji.txt: a file of lines, so each finding stands at its
  // own line; a picture named by the address the server serves it at is found in the pack.
  void pleromaEmojiTxtMarksItsLines() {
    QDir().mkpath(Path("old"));
    const std::string emoji =
        "blob, blob.png, Blobs\nno picture here\ncat, /emoji/old/cat.gif\nevil, /etc/passwd\n";
    WriteString("old/emoji.txt", emoji);
    WriteString("old/blob.png", blob_);
    WriteString("old/cat.gif", cat_);
    Open(Path("old"));
    QCOMPARE(Memo("Memo1")->toPlainText(), QString::fromStdString(emoji));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:blob:\nblob.png\n-1\n:cat:\ncat.gif\n"));
    QCOMPARE(form_->windowTitle(), Title(2));
    QCOMPARE(MarkOf(1),
             QStringLiteral("This line gives no emoticon: it does not hold the fields its format "
                            "needs."));
    QCOMPARE(MarkOf(2), QString());
    QCOMPARE(MarkOf(3), QStringLiteral("The picture name \"/etc/passwd\" leads out of the pack; "
                                       "its emoticon is left out."));
  }

  // A Mastodon archive, found as such without being asked for: a list made from its PNG and
  // GIF pictures, and the shadow file and the JPEG the server skips named as Mastodon's rules.
  void mastodonArchiveIsFoundAsMastodons() {
    WriteString("emoji.tar.gz", MakeArchive({Entry("blob.png", blob_), Entry("._blob.png", "s"),
                                             Entry("cat.gif", cat_), Entry("x.jpg", "j")},
                                            "tar.gz"));
    Open(Path("emoji.tar.gz"));
    QCOMPARE(Memo("Memo1")->toPlainText(),
             QStringLiteral("\":blob:\",\"blob.png\"\n\":cat:\",\"cat.gif\"\n"));
    QCOMPARE(Memo("Memo2")->toPlainText(),
             QStringLiteral("-1\n:blob:\nblob.png\n-1\n:cat:\ncat.gif\n"));
    QCOMPARE(form_->windowTitle(), Title(2));
    QCOMPARE(MarkOf(0),
             QStringLiteral("emoji.tar.gz: \"._blob.png\" is left out: it is a macOS shadow file, "
                            "which Mastodon skips too.\n"
                            "emoji.tar.gz: \"x.jpg\" is left out: Mastodon imports only .png and "
                            ".gif files."));
  }
};

QTEST_MAIN(WindowFediverseTest)
#include "window_fediverse_test.moc"
