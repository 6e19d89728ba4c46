// Drives the real window, offscreen, through its buttons; the file dialogs and the message box
// are replaced by scripted stand-ins so that nothing blocks.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

#include "ui/application_title.h"
#include "ui/picture_tooltip.h"
#include "ui/unit1.h"

namespace {

/// A file dialog that gives the answers it was told, in order; nothing means "cancelled".
class ScriptedDialog : public FileDialog {
 public:
  // Each call takes one answer off the front of the queue. An empty queue and a nullopt entry both
  // report a cancel and leave FileName as it was. A string answer is stored in FileName and
  // reported as chosen.
  bool Execute(QWidget*) override {
    if (answers.empty()) return false;
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    FileName = *answer;
    return true;
  }
  // Tests fill this before each click, one entry per dialog call they expect. A call beyond the
  // script reads as a cancel instead of waiting on a real dialog.
  std::deque<std::optional<QString>> answers;
};

// One failure box as it would have appeared, so tests can compare the caption and the message text
// exactly.
struct ShownFailure {
  QString caption;
  QString message;
};

// Records each failure instead of showing a modal box, so a test never blocks and can count the
// failures afterwards.
class RecordingReporter : public FailureReporter {
 public:
  void ShowFailure(QWidget*, const QString& caption, const QString& message) override {
    shown.push_back({caption, message});
  }
  // Kept in call order; tests check its size to assert that exactly one failure, or none, was
  // reported.
  std::vector<ShownFailure> shown;
};

/// Answers the UTF-8 question as it was told, "No" when told nothing, and keeps what it was
/// asked.
class ScriptedUtf8Question : public Utf8Question {
 public:
  // The path is recorded before the queue is read, so asked counts every time the question was
  // put, whatever the answer was.
  bool ReadAsUtf8(QWidget*, const QString&, const QString& path) override {
    asked.push_back(path);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> answers;
  std::vector<QString> asked;
};

// Returns the marker "<missing>" when the file cannot be opened, so comparing against expected
// bytes also catches a save that wrote nothing.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// On failure QVERIFY only returns from this helper; the test is marked failed but the calling slot
// goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// EMOCONV_EXAMPLES_DIR is a compile-time macro, and string-literal concatenation joins it with the
// file name.
const QString kSample = QStringLiteral(EMOCONV_EXAMPLES_DIR "/emotki.txt");
const QString kSampleExpected = QStringLiteral(EMOCONV_EXAMPLES_DIR "/emotki.expected");

// Builds the window title the form should show after a conversion: records fills the first
// placeholder and left_over the second. For example, Status(10, 0) is the title after the sample's
// ten records with nothing left over.
QString Status(int records, int left_over) {
  return QStringLiteral("%1 emotikon, bl\u0119dy: %2").arg(records).arg(left_over);
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  // form_ and the four raw pointers below are valid only between init and cleanup. The pointers do
  // not own: their objects are moved into the form in init.
  TForm1* form_ = nullptr;
  ScriptedDialog* open_ = nullptr;
  ScriptedDialog* save_ = nullptr;
  RecordingReporter* failures_ = nullptr;
  ScriptedUtf8Question* utf8_ = nullptr;
  // Replaced in each init, so every test writes into an empty folder and the previous one is
  // removed.
  std::unique_ptr<QTemporaryDir> dir_;

  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
    // qFatal stops the whole run, so a renamed widget fails loudly instead of through a later null
    // dereference.
    if (widget == nullptr) qFatal("no widget %s", name);
    return widget;
  }
  QPlainTextEdit* Memo1() { return Find<QPlainTextEdit>("Memo1"); }
  QPlainTextEdit* Memo2() { return Find<QPlainTextEdit>("Memo2"); }
  // A real mouse click through QTest, so the button's clicked handling runs as it would for a
  // user.
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  QString Path(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }

  /// Opens `path` through the open button.
  void OpenAndConvert(const QString& path) {
    // The answer must be queued before the click, because the dialog's Execute runs inside the
    // click and would otherwise find an empty queue and cancel.
    open_->answers.push_back(path);
    Click("Button1");
  }
  /// Converts what Memo1 holds: the open dialog is cancelled.
  void ConvertTypedText() {
    // The tests expect Button1 to convert Memo1's current text when the open dialog is cancelled.
    open_->answers.push_back(std::nullopt);
    Click("Button1");
  }
  /// The tooltip that hovering line `line` (from 0) of `memo` shows.
  QString Tooltip(QPlainTextEdit* memo, int line) {
    // The centre of the cursor rectangle at the start of block `line` lies inside that line, so
    // the help event is taken as a hover over it.
    const QPoint centre =
        memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(line))).center();
    QHelpEvent hover(QEvent::ToolTip, centre, memo->viewport()->mapToGlobal(centre));
    QCoreApplication::sendEvent(memo->viewport(), &hover);
    // Returns an empty string when no tooltip is visible, so callers can compare it directly or
    // test it with contains.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QByteArray SaveMemo2(const char* name) {
    // Queued before Button2 is clicked, for the same reason as in OpenAndConvert. The result is
    // the written bytes, or "<missing>" when no file was produced.
    save_->answers.push_back(Path(name));
    Click("Button2");
    return ReadBytes(Path(name));
  }

 private slots:
  // Runs before every test slot. The raw pointers are taken before each unique_ptr is moved into
  // the form, because after the move the unique_ptr is empty.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    form_ = new TForm1;
    auto open = std::make_unique<ScriptedDialog>();
    auto save = std::make_unique<ScriptedDialog>();
    auto failures = std::make_unique<RecordingReporter>();
    open_ = open.get();
    save_ = save.get();
    failures_ = failures.get();
    form_->OpenDialog1 = std::move(open);
    form_->SaveDialog1 = std::move(save);
    form_->Failures = std::move(failures);
    auto utf8 = std::make_unique<ScriptedUtf8Question>();
    utf8_ = utf8.get();
    form_->Utf8Reading = std::move(utf8);
    form_->show();
    form_->activateWindow();
    // The form must be active so that keyboard shortcuts and the focus chain reach it.
    QVERIFY(QTest::qWaitForWindowActive(form_));
  }

  void cleanup() {
    // The raw pointers to the scripted objects are not reset here and must not be used until the
    // next init assigns them.
    delete form_;
    form_ = nullptr;
  }

  void layoutAndCaptions() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->size(), QSize(747, 480));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Konwerter emot dla Zelvo"));
    QCOMPARE(Find<QPushButton>("Button1")->text(), QStringLiteral("Otworz & Konwertuj"));
    QCOMPARE(Find<QPushButton>("Button2")->geometry(), QRect(640, 48, 97, 25));
    QCOMPARE(Memo2()->geometry(), QRect(328, 0, 305, 441));
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("-1"));
    QVERIFY(!form_->windowIcon().isNull());
    // Tab order: Button1, Memo1, Memo2, Edit1, Button2, Button3.
    QWidget* expected[] = {Memo1(),
                           Memo2(),
                           Find<QLineEdit>("Edit1"),
                           Find<QPushButton>("Button2"),
                           Find<QPushButton>("Button3"),
                           Find<QPushButton>("Button1")};
    // The walk starts at Button1 and the expected list ends with Button1, so the chain is also
    // checked to wrap round to the start.
    QWidget* at = Find<QPushButton>("Button1");
    for (QWidget* next : expected) {
      // Widgets with Qt::NoFocus are skipped, so only the widgets Tab actually reaches are
      // compared.
      at = at->nextInFocusChain();
      while (at->focusPolicy() == Qt::NoFocus) at = at->nextInFocusChain();
      QCOMPARE(at, next);
    }
  }

  void openConvertAndSaveTheSample() {
    OpenAndConvert(kSample);
    QVERIFY(failures_->shown.empty());
    // The sample holds ten records and leaves nothing over. The saved bytes must match the
    // expected file byte for byte.
    QCOMPARE(form_->windowTitle(), Status(10, 0));
    QVERIFY(Memo1()->toPlainText().contains(QStringLiteral("\"\u0142za\",\"\u0142za.gif\"")));
    QCOMPARE(SaveMemo2("out.txt"), ReadBytes(kSampleExpected));
  }

  // Each cancel converts Memo1 again and the result goes after what Memo2 already holds. After two
  // runs the title counts 2 records and the output holds the record twice.
  void cancelConvertsWhatMemo1HoldsEachTime() {
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\""));
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(1, 0));
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(2, 0));
    // Each record is three CR LF lines: the network value from Edit1 ("-1" by default), the
    // emoticon text, and the image file name.
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("-1\r\na\r\nx.gif\r\n-1\r\na\r\nx.gif\r\n"));
  }

  void lineSeparatorTypedWithShiftEnterEndsALine() {
    // U+2028 is the line separator that Shift+Enter puts inside one block of a QPlainTextEdit. It
    // must split records just as a newline does.
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\"\u2028\"b\",\"y.gif\""));
    ConvertTypedText();
    QVERIFY(failures_->shown.empty());
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("-1\r\na\r\nx.gif\r\n-1\r\nb\r\ny.gif\r\n"));
  }

  void bothBoxesEmpty() {
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(0, 0));
    // An empty Memo2 still produces a file, so the result is empty bytes, not "<missing>".
    QCOMPARE(SaveMemo2("empty.txt"), QByteArray());
  }

  void clearKeepsTheTitle() {
    OpenAndConvert(kSample);
    // Button3 empties both boxes, but the title keeps the counts of the last conversion.
    Click("Button3");
    QCOMPARE(Memo1()->toPlainText(), QString());
    QCOMPARE(Memo2()->toPlainText(), QString());
    QCOMPARE(form_->windowTitle(), Status(10, 0));
  }

  // CR LF, LF, a lone CR and a missing final line end must all give the same two records.
  void lineEnds_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("CR LF") << QByteArray("\"a\",\"1\"\r\n\"b\",\"2\"\r\n");
    QTest::newRow("LF") << QByteArray("\"a\",\"1\"\n\"b\",\"2\"\n");
    QTest::newRow("CR") << QByteArray("\"a\",\"1\"\r\"b\",\"2\"\r");
    QTest::newRow("no end after the last line") << QByteArray("\"a\",\"1\"\n\"b\",\"2\"");
  }
  void lineEnds() {
    QFETCH(QByteArray, file);
    WriteBytes(Path("in.txt"), file);
    OpenAndConvert(Path("in.txt"));
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("-1\r\na\r\n1\r\n-1\r\nb\r\n2\r\n"));
  }

  void longLineIsNotCut() {
    // A 100000-byte field checks that no fixed line buffer cuts the text. The saved middle line
    // must be the whole run.
    const QByteArray text(100000, 'x');
    WriteBytes(Path("in.txt"), "\"" + text + "\",\"x.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    QCOMPARE(SaveMemo2("out.txt"), "-1\r\n" + text + "\r\nx.gif\r\n");
  }

  void everyByteSurvivesLoadConvertAndSave() {
    // Every byte but the ones that shape a line: NUL, CR, LF, the comma and the quote.
    QByteArray text;
    // Bytes 1 to 255 minus four line-shaping bytes leave 251 bytes. The test expects each one to
    // come back unchanged after the code-page round trip.
    for (int byte = 1; byte < 256; ++byte) {
      if (byte != '\r' && byte != '\n' && byte != ',' && byte != '"') text.append(char(byte));
    }
    WriteBytes(Path("in.txt"), "\"" + text + "\",\"x.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    QCOMPARE(SaveMemo2("out.txt"), "-1\r\n" + text + "\r\nx.gif\r\n");
  }

  void typedLastLineKeepsEveryRecordLine() {
    Memo2()->setPlainText(QStringLiteral("stray"));
    // Edit1 is emptied, so the network line of the record comes out empty. The text in Memo2 stays
    // in front of the new record.
    Find<QLineEdit>("Edit1")->setText(QString());
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\""));
    ConvertTypedText();
    // One record converted, with a left-over count of 1.
    QCOMPARE(form_->windowTitle(), Status(1, 1));
    // The empty second line is the empty network value. The record's other two lines follow it
    // intact.
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("stray\r\n\r\na\r\nx.gif\r\n"));
  }

  // In failures() %1 is replaced by the temporary folder's path.
  void failures_data() {
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file")
        << "missing.txt"
        << "Cannot open file \"%1/missing.txt\". No such file or directory.";
    QTest::newRow("NUL byte") << "binary.txt"
                              << "Cannot open file \"%1/binary.txt\". It is not a text file: it "
                                 "holds a NUL byte.";
    QTest::newRow("folder") << "folder"
                            << "Cannot open file \"%1/folder\". Is a directory.";
  }
  void failures() {
    QFETCH(QString, open);
    QFETCH(QString, message);
    // The explicit length 13 keeps the trailing NUL, which a plain C string literal would cut off.
    WriteBytes(Path("binary.txt"), QByteArray("\"a\",\"x.gif\"\n\0", 13));
    // Every row creates both the binary file and the folder, so each row differs only in which
    // path it opens.
    QDir(dir_->path()).mkdir(QStringLiteral("folder"));
    // "kept" shows that a failed open leaves Memo1 untouched. Memo2 stays empty and the title
    // stays at its initial caption.
    Memo1()->setPlainText(QStringLiteral("kept"));
    OpenAndConvert(dir_->filePath(open));
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].caption, form_->ApplicationTitle);
    QCOMPARE(failures_->shown[0].message, message.arg(dir_->path()));
    QCOMPARE(Memo1()->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(Memo2()->toPlainText(), QString());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Konwerter emot dla Zelvo"));
  }

  void failedSaveLeavesTheOldFile() {
    WriteBytes(Path("out.txt"), "old contents");
    OpenAndConvert(kSample);
    // A file size limit makes the write fail part way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // 100 bytes is less than the sample's output must take, so the save fails part way through.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const QByteArray after = SaveMemo2("out.txt");
    // The limit is restored before any QCOMPARE, because a failing comparison returns from the
    // slot and would leave the limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    QCOMPARE(after, QByteArray("old contents"));
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message, QStringLiteral("Stream write error."));
    // Only out.txt remains. QDir::Hidden also lists dot files, so a leftover temporary file would
    // show up here.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.txt")});
  }

  void saveIntoAMissingFolder() {
    OpenAndConvert(kSample);
    save_->answers.push_back(Path("nowhere/out.txt"));
    Click("Button2");
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    // Only the start is compared, since the text after it depends on the operating system's error
    // string.
    QVERIFY(failures_->shown[0].message.startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(Path("nowhere/out.txt"))));
  }

  // The save keeps the promises of the command-line tool's output: one implementation.
  void saveKeepsOwnerModeAndLinkRules_data() {
    QTest::addColumn<QString>("setup");  // shell lines run in the folder first
    QTest::addColumn<bool>("asRoot");    // the row runs only as root, or only as another user
    QTest::addColumn<QString>("inspected");
    QTest::addColumn<bool>("saved");  // else refused with "Permission denied"
    QTest::addColumn<int>("owner");   // -1: not looked at
    QTest::addColumn<int>("mode");
    // The expected mode 0750 is 6750 with the set-user-id and set-group-id bits cleared. Owner and
    // group must still be the ones chown set.
    QTest::newRow("another user's set-id file keeps owner, group and bits")
        << "printf old > out.txt && chown 65534:65534 out.txt && chmod 6750 out.txt" << true
        << "out.txt" << true << 65534 << 0750;
    // A symbolic link owned by another user in a sticky, world-writable folder. Saving through it
    // must be refused, and victim.txt keeps "old".
    QTest::newRow("link planted in a sticky folder is not followed")
        << "mkdir shared && chmod 1777 shared && printf old > victim.txt && "
           "ln -s ../victim.txt shared/out.txt && chown -h 65534 shared/out.txt"
        << true << "victim.txt" << false << -1 << -1;
    // Needs a user other than root. The 0444 file is refused and its mode is unchanged.
    QTest::newRow("read-only file is refused")
        << "printf old > out.txt && chmod 444 out.txt" << false << "out.txt" << false << -1 << 0444;
  }
  void saveKeepsOwnerModeAndLinkRules() {
    QFETCH(QString, setup);
    QFETCH(bool, asRoot);
    QFETCH(QString, inspected);
    QFETCH(bool, saved);
    QFETCH(int, owner);
    QFETCH(int, mode);
    // Each row runs only when the effective user ID matches asRoot: the first two need chown, and
    // root could write the read-only file.
    if (asRoot != (geteuid() == 0)) QSKIP(asRoot ? "needs root" : "root may write any file");
    const QString command = QStringLiteral("cd '%1' && %2").arg(dir_->path(), setup);
    QCOMPARE(std::system(command.toLocal8Bit().constData()), 0);
    // The link row saves through shared/out.txt but inspects the link's target, victim.txt.
    const QString target = inspected == QStringLiteral("victim.txt") ? "shared/out.txt" : "out.txt";
    // Typed with LF line ends; the saved file must hold CR LF.
    Memo2()->setPlainText(QStringLiteral("-1\na\nx.gif\n"));
    save_->answers.push_back(dir_->filePath(target));
    Click("Button2");

    const QString path = dir_->filePath(inspected);
    if (saved) {
      QCOMPARE(failures_->shown.size(), std::size_t{0});
      QCOMPARE(ReadBytes(path), QByteArray("-1\r\na\r\nx.gif\r\n"));
    } else {
      QCOMPARE(failures_->shown.size(), std::size_t{1});
      QCOMPARE(failures_->shown[0].message,
               QStringLiteral("Cannot create file \"%1\". Permission denied.")
                   .arg(dir_->filePath(target)));
      QCOMPARE(ReadBytes(path), QByteArray("old"));
    }
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    if (owner >= 0) {
      QCOMPARE(static_cast<int>(info.st_uid), owner);
      QCOMPARE(static_cast<int>(info.st_gid), owner);
    }
    // Masking with 07777 keeps the permission bits and the set-id and sticky bits, and drops the
    // file-type bits.
    if (mode >= 0) QCOMPARE(static_cast<int>(info.st_mode & 07777), mode);
    // One file, and no temporary one left beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
  }

  // A network value holding a line break is refused before conversion: Memo2 stays empty and one
  // failure is shown.
  void networkValueWithALineEndIsRefused() {
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\""));
    Find<QLineEdit>("Edit1")->setText(QStringLiteral("1\n2"));
    ConvertTypedText();
    QCOMPARE(Memo2()->toPlainText(), QString());
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message,
             QStringLiteral("The network value holds a line end, which would split every record "
                            "into more than three lines."));
  }

  // The message gives the line number counted from 1, the character itself and its code point.
  void characterOutsideTheCodePage_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("message");
    QTest::newRow("emoji in the input list")
        << "Memo1"
        << "Line 2 of the input list holds \"\U0001F600\" (U+1F600), a character "
           "that the Windows-1250 code page cannot store.";
    QTest::newRow("Cyrillic in the output list")
        << "Memo2"
        << "Line 2 of the output list holds \"\u0416\" (U+0416), a character that "
           "the Windows-1250 code page cannot store.";
  }
  void characterOutsideTheCodePage() {
    QFETCH(QString, memo);
    QFETCH(QString, message);
    if (memo == QStringLiteral("Memo1")) {
      Memo1()->setPlainText(QStringLiteral("\"a\",\"a.gif\"\n\"\U0001F600\",\"b.gif\""));
      ConvertTypedText();
      QCOMPARE(Memo2()->toPlainText(), QString());
    } else {
      Memo2()->setPlainText(QStringLiteral("-1\n\u0416\nx.gif\n"));
      // "<missing>" proves that no file is created when Memo2 cannot be encoded.
      QCOMPARE(SaveMemo2("out.txt"), QByteArray("<missing>"));
    }
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message, message);
  }

  void doubtfulLineIsMarkedWithItsMessage() {
    QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("a.gif"));
    WriteBytes(Path("in.txt"), "\":)\",\"a.gif\"\r\n\"b\",\"c\",\"a.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    QCOMPARE(form_->windowTitle(), Status(2, 0));  // the records are as ever
    QWidget* viewport = Memo1()->viewport();
    const auto line_centre = [&](int line) {
      return Memo1()
          ->cursorRect(QTextCursor(Memo1()->document()->findBlockByNumber(line)))
          .center();
    };
    const auto background = [&](int line) {
      // The pixel is taken 4 pixels in from the right edge, at the line's height, to read the
      // line's background clear of its text.
      return viewport->grab().toImage().pixelColor(viewport->width() - 4, line_centre(line).y());
    };
    const QString message = QStringLiteral(
        "Plain line with 3 fields: the fields between the emoticon text and the image file name "
        "are dropped.");

    QHelpEvent hover(QEvent::ToolTip, line_centre(1), viewport->mapToGlobal(line_centre(1)));
    QCoreApplication::sendEvent(viewport, &hover);
    // Below the line's picture.
    QTRY_VERIFY(
        QToolTip::text().endsWith(QStringLiteral("<br>") + message + QStringLiteral("</qt>")));
    QCOMPARE(background(1), LineMarks::Colour());
    QVERIFY(background(0) != LineMarks::Colour());
    QCOMPARE(form_->Memo1Marks->MessageOf(0), QString());

    // Editing the box makes the marks stale: they go.
    Memo1()->appendPlainText(QStringLiteral("\"d\",\"a.gif\""));
    // After an edit, MessageOf returns empty for the line that was marked.
    QCOMPARE(form_->Memo1Marks->MessageOf(1), QString());
    QVERIFY(background(1) != LineMarks::Colour());
  }

  void lineTooltipShowsItsPicture() {
    QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("heart.gif"));
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::green);
    QVERIFY(wide.save(Path("wide.png"), "PNG"));
    WriteBytes(Path("in.txt"),
               "\"<3\",\"heart.gif\"\r\n(\"a\",\"b\"),\"wide.png\"\r\n\":(\",\"gone.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));

    const QString heart = Tooltip(Memo1(), 0);
    const QString heart_source = QUrl::fromLocalFile(Path("heart.gif")).toString();
    QVERIFY2(heart.contains(QStringLiteral("<img src=\"%1\"").arg(heart_source)),
             qPrintable(heart));
    QVERIFY(heart.contains(QStringLiteral("heart.gif: 16 \u00D7 16 pixels")));
    // The rich text finds the picture: laid out, it is as wide as the picture.
    QTextDocument shown;
    shown.setDocumentMargin(0);
    // Only the part before the first "<br>" (the image) is kept, and "</qt>" is added so it parses
    // alone. With margin 0 the ideal width equals the picture's 16 pixels.
    shown.setHtml(heart.section(QStringLiteral("<br>"), 0, 0) + QStringLiteral("</qt>"));
    QCOMPARE(shown.idealWidth(), 16.0);

    const QString wide_text = Tooltip(Memo1(), 1);
    // 300 × 100 is scaled to a width of 128; the height 100 × 128 / 300 = 42.67 is shown as 42.
    QVERIFY(wide_text.contains(QStringLiteral("width=\"128\" height=\"42\"")));
    QVERIFY(wide_text.contains(QStringLiteral("wide.png: 300 \u00D7 100 pixels")));
    // The picture says it is missing, once, although the line's mark says so too.
    QCOMPARE(Tooltip(Memo1(), 2),
             QStringLiteral("<qt>Image file &quot;gone.gif&quot; is not in the list's "
                            "folder.</qt>"));

    // Every line of a record shows the record's picture; the second group record is wide.png.
    for (int line : {6, 7, 8}) {
      QVERIFY2(Tooltip(Memo2(), line).contains(QStringLiteral("wide.png: 300")),
               qPrintable(QString::number(line)));
    }
  }

  void utf8FileIsReadAsUtf8WhenTheAnswerIsYes() {
    // "język" and "łza" in UTF-8 after a byte-order mark; Windows-1250 has "ę" as EA, "ł" as B3.
    WriteBytes(Path("utf8.txt"),
               "\xEF\xBB\xBF\"j\xC4\x99zyk\",\"j\xC4\x99zyk.gif\"\r\n\"\xC5\x82za\",\"x.gif\"\r\n");
    utf8_->answers = {true};
    OpenAndConvert(Path("utf8.txt"));
    // Asked once, for this path, because the file starts with a UTF-8 byte-order mark.
    QCOMPARE(utf8_->asked, std::vector<QString>{Path("utf8.txt")});
    QCOMPARE(Memo1()->document()->firstBlock().text(),
             QStringLiteral("\"j\u0119zyk\",\"j\u0119zyk.gif\""));
    // Saved in Windows-1250: "ę" as EA and "ł" as B3.
    QCOMPARE(SaveMemo2("out.txt"),
             QByteArray("-1\r\nj\xEAzyk\r\nj\xEAzyk.gif\r\n-1\r\n\xB3za\r\nx.gif\r\n"));

    // No: the bytes are read in the code page as ever, and the check names the list.
    Click("Button3");
    utf8_->answers = {false};
    OpenAndConvert(Path("utf8.txt"));
    QCOMPARE(utf8_->asked.size(), std::size_t{2});
    // Answer No: the byte-order mark's three bytes come through as three code-page characters
    // before the opening quote.
    QCOMPARE(Memo1()->document()->firstBlock().text().left(4),
             QStringLiteral("\u010F\u00BB\u017C\""));
    QVERIFY(form_->Memo1Marks->MessageOf(0).contains(QStringLiteral("The list is UTF-8 text")));

    // A list in the code page asks nothing.
    OpenAndConvert(kSample);
    // Still 2: a list without a UTF-8 byte-order mark does not raise the question.
    QCOMPARE(utf8_->asked.size(), std::size_t{2});
  }

  void droppedFileOpensAndConverts() {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kSample)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Memo1()->viewport(), &enter);
    // The drag-enter must be accepted, or a real drag would never get as far as the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Memo1()->viewport(), &drop);
    QCOMPARE(form_->windowTitle(), Status(10, 0));
    QVERIFY(Memo1()->toPlainText().startsWith(QStringLiteral("\":)\",\"usmiech.gif\"\n")));
  }

  void fileNamedAtStartOpensOrFailsAsTheButtonDoes() {
    // OpenFile handles a file named at start. It reports failure with the same message as the
    // button, and the window stays open.
    form_->OpenFile(Path("missing.txt"));
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message,
             QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                 .arg(Path("missing.txt")));
    QVERIFY(form_->isVisible());
    form_->OpenFile(kSample);
    QCOMPARE(form_->windowTitle(), Status(10, 0));
  }

  void applicationTitle_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    // The expected title is the base name cut at its first dot, with the first letter as given and
    // the rest in lower case.
    QTest::newRow("plain name") << "/usr/bin/emoconv"
                                << "emoconv";
    QTest::newRow("cut at the first dot") << "/opt/Konwerter.v2.EXE"
                                          << "Konwerter";
    QTest::newRow("rest in lower case") << "/x/EmoConv"
                                        << "Emoconv";
    QTest::newRow("no folder") << "zelvo.bin"
                               << "zelvo";
  }
  void applicationTitle() {
    QFETCH(QString, program);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFor(program), title);
  }

  void shortcutsRunTheCommands() {
    // Both answers are queued before their key presses, since the shortcuts open the dialogs at
    // once.
    open_->answers.push_back(kSample);
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(form_->windowTitle(), Status(10, 0));
    save_->answers.push_back(Path("out.txt"));
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadBytes(Path("out.txt")), ReadBytes(kSampleExpected));
  }
};

// QTEST_MAIN creates the application and runs every private slot in turn. The moc include is
// needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
