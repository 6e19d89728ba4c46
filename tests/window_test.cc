// SPDX-License-Identifier: MIT
// Drives the real window, offscreen, through its buttons; the file dialogs and the message box
// are replaced by scripted stand-ins so that nothing blocks.
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "conversion/emoticon_converter.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"
#include "tests/window_seams.h"
#include "ui/application_title.h"
#include "ui/file_dialog.h"
#include "ui/line_marks.h"
#include "ui/memo_lines.h"
#include "ui/picture_tooltip.h"
#include "ui/screen_placement.h"
#include "ui/sliced_append.h"
#include "ui/text_codec.h"
#include "ui/unit1.h"

namespace {

/// A file dialog that gives the answers it was told, in order; nothing means "cancelled".
class ScriptedDialog : public FileDialog {
 public:
  bool Execute(QWidget*) override {
    if (answers.empty()) return false;
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    FileName = *answer;
    return true;
  }
  std::deque<std::optional<QString>> answers;
};

struct ShownFailure {
  QString caption;
  QString message;
};

class RecordingReporter : public FailureReporter {
 public:
  void ShowFailure(QWidget*, const QString& caption, const QString& message) override {
    shown.push_back({caption, message});
  }
  std::vector<ShownFailure> shown;
};

/// Answers the UTF-8 question as it was told, "No" when told nothing, and keeps what it was
/// asked.
class ScriptedUtf8Question : public Utf8Question {
 public:
  bool ReadAsUtf8(QWidget* parent, const QString&, const QString& path) override {
    asked.push_back(path);
    if (on_asked) on_asked();
    if (think_ms > 0) {
      // A user who takes a while to answer, as a real question's own event loop lets the
      // window work meanwhile.
      QTest::qWait(think_ms);
      progress_shown_while_asked = false;
      for (const QProgressDialog* progress : parent->findChildren<QProgressDialog*>()) {
        progress_shown_while_asked = progress_shown_while_asked || progress->isVisible();
      }
    }
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> answers;
  std::vector<QString> asked;
  int think_ms = 0;
  bool progress_shown_while_asked = false;
  std::function<void()> on_asked;
};

const QString kSample = QStringLiteral(EMOCONV_EXAMPLES_DIR "/emotki.txt");
const QString kSampleExpected = QStringLiteral(EMOCONV_EXAMPLES_DIR "/emotki.expected");

/// The middle of line `line` (from 0) of `memo`, scrolled into view. Every line end of the box
/// is one character, and a '\n' in its plain text.
QPoint LineCentre(QPlainTextEdit* memo, int line) {
  const QString text = memo->document()->toPlainText();
  int position = 0;
  for (int i = 0; i < line; ++i) position = static_cast<int>(text.indexOf(u'\n', position)) + 1;
  QTextCursor cursor(memo->document());
  cursor.setPosition(position);
  memo->setTextCursor(cursor);
  memo->ensureCursorVisible();
  return memo->cursorRect(cursor).center();
}

/// The colour behind line `line` of `memo`, right of its text.
QColor Background(QPlainTextEdit* memo, int line) {
  const int y = LineCentre(memo, line).y();
  QWidget* viewport = memo->viewport();
  return viewport->grab().toImage().pixelColor(viewport->width() - 4, y);
}

/// A definition list of `lines` lines that the checks mark, every one: its images are missing.
QByteArray BigList(int lines) {
  QByteArray list;
  list.reserve(lines * 30);
  for (int i = 0; i < lines; ++i) {
    const QByteArray n = QByteArray::number(i);
    list += "\":" + n + ")\",\"smile" + n + ".gif\"\r\n";
  }
  return list;
}

/// Where the pixels of `text` drawn in `font` lie, the text starting at x = 0: the columns that
/// its glyphs colour, and the height of its lines.
QRect CaptionInk(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  const int margin = metrics.height();
  QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height(),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(margin, 0, image.width() - margin, image.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
  }
  int left = image.width();
  int right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return QRect(QPoint(left - margin, 0), QPoint(right - margin, metrics.height() - 1));
}

QString CaptionMessage(QWidget* control, const QRect& ink, const QRect& room) {
  return QStringLiteral(
             "the caption of %1 takes columns %2 to %3 and %4 pixels of height in %5; "
             "it has %6 x %7 (scripts/setup.sh installs the font that stands in for "
             "the form's font)")
      .arg(control->objectName())
      .arg(ink.left())
      .arg(ink.right())
      .arg(ink.height())
      .arg(QFontInfo(control->font()).family())
      .arg(room.width())
      .arg(room.height());
}

/// Where line `line` (from 0) of `memo` starts, and where it ends before its line end. Every
/// line end of the box is one character, and a '\n' in its plain text.
std::pair<int, int> LineBounds(QPlainTextEdit* memo, int line) {
  const QString text = memo->document()->toPlainText();
  int start = 0;
  for (int i = 0; i < line; ++i) start = static_cast<int>(text.indexOf(u'\n', start)) + 1;
  const int end = static_cast<int>(text.indexOf(u'\n', start));
  return {start, end < 0 ? static_cast<int>(text.size()) : end};
}

/// A record list of about `chars` characters, as a box holds it.
QString RecordLines(int chars) {
  QString lines;
  lines.reserve(chars + 64);
  for (int i = 0; lines.size() < chars; ++i) {
    lines += QStringLiteral("-1\n:%1)\nsmile%1.gif\n").arg(i);
  }
  return lines;
}

QString Status(int records, int left_over) {
  return QStringLiteral("%1 emotikon, bl\u0119dy: %2").arg(records).arg(left_over);
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form_ = nullptr;
  ScriptedDialog* open_ = nullptr;
  ScriptedDialog* save_ = nullptr;
  RecordingReporter* failures_ = nullptr;
  ScriptedUtf8Question* utf8_ = nullptr;
  /// Called after each piece of the window's work, on the thread that did it.
  std::function<void()> pace_;
  std::unique_ptr<QTemporaryDir> dir_;

  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no widget %s", name);
    return widget;
  }
  QPlainTextEdit* Memo1() { return Find<QPlainTextEdit>("Memo1"); }
  QPlainTextEdit* Memo2() { return Find<QPlainTextEdit>("Memo2"); }
  /// Clicks a button and waits until the command it started, if any, has ended.
  void Click(const char* button) {
    QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
    WaitUntilIdle();
  }
  void WaitUntilIdle() {
    if (!form_->Busy()) return;
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    QVERIFY(ended.wait(60000));
  }
  QString Path(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }

  /// Opens `path` through the open button.
  void OpenAndConvert(const QString& path) {
    open_->answers.push_back(path);
    Click("Button1");
  }
  /// Converts what Memo1 holds: the open dialog is cancelled.
  void ConvertTypedText() {
    open_->answers.push_back(std::nullopt);
    Click("Button1");
  }
  /// The tooltip that hovering line `line` (from 0) of `memo` shows.
  QString Tooltip(QPlainTextEdit* memo, int line) {
    const QPoint centre = LineCentre(memo, line);
    QHelpEvent hover(QEvent::ToolTip, centre, memo->viewport()->mapToGlobal(centre));
    QCoreApplication::sendEvent(memo->viewport(), &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QByteArray SaveMemo2(const char* name) {
    save_->answers.push_back(Path(name));
    Click("Button2");
    return ReadBytes(Path(name));
  }

 public:
  /// Before the application starts: the user's settings are a folder of the test's own, where
  /// Qt's file dialog remembers a folder from an earlier run (as it does for every program).
  static void initMain() {
    static QTemporaryDir settings;
    QDir(settings.path()).mkdir(QStringLiteral("remembered"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QFile file(settings.filePath(QStringLiteral("QtProject.conf")));
    if (file.open(QIODevice::WriteOnly)) {
      const QByteArray folder = QUrl::fromLocalFile(RememberedFolder()).toEncoded();
      file.write("[FileDialog]\nhistory=" + folder + "\nlastVisited=" + folder +
                 "\nsidebarWidth=100\n");
    }
  }
  static QString RememberedFolder() {
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/remembered");
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    auto open = std::make_unique<ScriptedDialog>();
    auto save = std::make_unique<ScriptedDialog>();
    auto failures = std::make_unique<RecordingReporter>();
    open_ = open.get();
    save_ = save.get();
    failures_ = failures.get();
    auto utf8 = std::make_unique<ScriptedUtf8Question>();
    utf8_ = utf8.get();
    WindowSeams seams;
    seams.open_dialog = std::move(open);
    seams.save_dialog = std::move(save);
    seams.failures = std::move(failures);
    seams.utf8_question = std::move(utf8);
    pace_ = nullptr;
    seams.pace = [this] {
      if (pace_) pace_();
    };
    form_ = new TForm1(std::move(seams));
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
  }

  void cleanup() {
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
    QWidget* at = Find<QPushButton>("Button1");
    for (QWidget* next : expected) {
      at = at->nextInFocusChain();
      while (at->focusPolicy() == Qt::NoFocus) at = at->nextInFocusChain();
      QCOMPARE(at, next);
    }
  }

  void placeOnScreen_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("fits: stays") << QRect(169, 109, 747, 480) << QRect(0, 0, 1920, 1050)
                                 << QRect(169, 109, 747, 480);
    QTest::newRow("on a second screen: stays")
        << QRect(2100, 109, 747, 480) << QRect(1920, 0, 1280, 1024) << QRect(2100, 109, 747, 480);
    QTest::newRow("past the right edge: moved left")
        << QRect(1300, 109, 747, 480) << QRect(0, 0, 1920, 1050) << QRect(1172, 109, 747, 480);
    // 1280 x 900 at twice the scale: the frame's title bar and the buttons stay on the screen.
    QTest::newRow("larger than the screen: smaller, on it")
        << QRect(169, 109, 747, 480) << QRect(0, 0, 640, 450) << QRect(1, 20, 638, 425);
    QTest::newRow("never below the smallest size")
        << QRect(169, 109, 747, 480) << QRect(0, 0, 320, 200) << QRect(1, 20, 400, 240);
  }
  void placeOnScreen() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceOnScreen(wanted, QMargins(1, 20, 1, 5), available, QSize(400, 240)), placed);
  }

  void smallerWindowKeepsEveryControlInIt() {
    form_->resize(600, 400);
    const QRect inside = form_->rect();
    for (QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
    }
    QVERIFY(Memo1()->geometry().right() < Memo2()->geometry().left());
    QVERIFY(Memo2()->geometry().right() < Find<QPushButton>("Button1")->geometry().left());
    QVERIFY(Find<QLineEdit>("Edit1")->geometry().right() < 600);
    // Back at its size, the form is as designed.
    form_->resize(747, 480);
    QCOMPARE(Memo1()->geometry(), QRect(0, 0, 321, 441));
    QCOMPARE(Memo2()->geometry(), QRect(328, 0, 305, 441));
    QCOMPARE(Find<QPushButton>("Button2")->geometry(), QRect(640, 48, 97, 25));
  }

  void openConvertAndSaveTheSample() {
    OpenAndConvert(kSample);
    QVERIFY(failures_->shown.empty());
    QCOMPARE(form_->windowTitle(), Status(10, 0));
    QVERIFY(Memo1()->toPlainText().contains(QStringLiteral("\"\u0142za\",\"\u0142za.gif\"")));
    QCOMPARE(SaveMemo2("out.txt"), ReadBytes(kSampleExpected));
  }

  void cancelConvertsWhatMemo1HoldsEachTime() {
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\""));
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(1, 0));
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(2, 0));
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("-1\r\na\r\nx.gif\r\n-1\r\na\r\nx.gif\r\n"));
  }

  void lineSeparatorTypedWithShiftEnterEndsALine() {
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\"\u2028\"b\",\"y.gif\""));
    ConvertTypedText();
    QVERIFY(failures_->shown.empty());
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("-1\r\na\r\nx.gif\r\n-1\r\nb\r\ny.gif\r\n"));
  }

  void bothBoxesEmpty() {
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(0, 0));
    QCOMPARE(SaveMemo2("empty.txt"), QByteArray());
  }

  void clearKeepsTheTitle() {
    OpenAndConvert(kSample);
    Click("Button3");
    QCOMPARE(Memo1()->toPlainText(), QString());
    QCOMPARE(Memo2()->toPlainText(), QString());
    QCOMPARE(form_->windowTitle(), Status(10, 0));
  }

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

  void longListKeepsEveryLineAndScrollsByLines() {
    // Lines go into the boxes many to a text block: blank lines, a line longer than a block
    // holds, and lines at the edges of blocks must all come through as the core converts them.
    QByteArray file;
    for (int i = 0; i < 1000; ++i) {
      if (i % 127 == 0) {
        file += "\r\n";
      } else if (i == 300) {
        file += "\"" + QByteArray(10000, 'x') + "\",\"long.gif\"\r\n";
      } else {
        file += "(\":" + QByteArray::number(i) + "\",\";" + QByteArray::number(i) + "\"),\"" +
                QByteArray::number(i) + ".gif\"\r\n";
      }
    }
    WriteBytes(Path("long.txt"), file);
    emoconv::OutputLines expected;
    emoconv::LineConverter converter("-1", expected);
    const std::string bytes = file.toStdString();
    for (const std::string_view line : emoconv::SplitIntoLines(bytes)) converter.Convert(line);
    OpenAndConvert(Path("long.txt"));
    QCOMPARE(form_->windowTitle(), Status(static_cast<int>(expected.line_count() / 3), 0));
    QCOMPARE(SaveMemo2("out.txt"), QByteArray::fromStdString(std::string(expected.text())));
    QCOMPARE(Memo1()->toPlainText(), QString::fromLatin1(file).replace("\r\n", "\n"));

    // The scroll bar goes by lines, also once the box has laid itself out anew.
    const auto top_line = [this] {
      const int position = Memo1()->cursorForPosition(QPoint(4, 4)).position();
      return static_cast<int>(Memo1()->toPlainText().left(position).count(u'\n'));
    };
    for (const int widen : {0, 10}) {
      Memo1()->resize(Memo1()->width() + widen, Memo1()->height());
      Memo1()->verticalScrollBar()->setValue(700);
      QCOMPARE(top_line(), 700);
    }
  }

  /// Opens a list of 1,000 lines, which the box holds 128 to a text block.
  void OpenThousandLines() {
    QByteArray file;
    for (int i = 0; i < 1000; ++i) file += "\":" + QByteArray::number(i) + ")\",\"a.gif\"\r\n";
    WriteBytes(Path("long.txt"), file);
    OpenAndConvert(Path("long.txt"));
  }
  void TripleClick(QPlainTextEdit* memo, QPoint at) {
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(memo->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  void tripleClickSelectsTheLineText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("line");
    QTest::newRow("Memo1, first line") << "Memo1" << 0;
    QTest::newRow("Memo1, last line of a block") << "Memo1" << 127;
    QTest::newRow("Memo1, first line of a block") << "Memo1" << 128;
    QTest::newRow("Memo1, in the middle of a block") << "Memo1" << 500;
    QTest::newRow("Memo1, last line") << "Memo1" << 999;
    QTest::newRow("Memo2, a record's text") << "Memo2" << 1;
    QTest::newRow("Memo2, last line of a block") << "Memo2" << 127;
    QTest::newRow("Memo2, first line of a block") << "Memo2" << 128;
    QTest::newRow("Memo2, last line") << "Memo2" << 2999;
  }
  void tripleClickSelectsTheLineText() {
    QFETCH(QString, box);
    QFETCH(int, line);
    OpenThousandLines();
    QPlainTextEdit* memo = Find<QPlainTextEdit>(box.toLatin1().constData());
    const auto [start, end] = LineBounds(memo, line);
    const QPoint centre = LineCentre(memo, line);
    const int scrolled = memo->verticalScrollBar()->value();
    TripleClick(memo, centre);
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(memo->verticalScrollBar()->value(), scrolled);
    // The line's text, as it is highlighted: not its line end.
    QCOMPARE(memo->textCursor().selectionStart(), start);
    QCOMPARE(memo->textCursor().selectionEnd(), end);

    // Typing replaces that text alone; every other line stays where it was, up to the file.
    const bool records = box == QLatin1String("Memo2");
    const QString typed = records ? QStringLiteral("X") : QStringLiteral("\":X)\",\"x.gif\"");
    QTest::keyClicks(memo, typed);
    QCOMPARE(MemoLines(*memo).Count(), records ? 3000 : 1000);
    QByteArray expected;
    for (int i = 0; i < 1000; ++i) {
      const QByteArray text = ":" + QByteArray::number(i) + ")";
      QByteArray record = "-1\r\n" + text + "\r\na.gif\r\n";
      if (!records && i == line) record = "-1\r\n:X)\r\nx.gif\r\n";
      expected += record;
    }
    if (records) {
      QList<QByteArray> lines = expected.split('\n');
      lines[line] = "X\r";
      expected = lines.join('\n');
    } else {
      Memo2()->clear();
      ConvertTypedText();
    }
    QCOMPARE(SaveMemo2("out.lst"), expected);
  }

  void dragAfterTripleClickSelectsByLines_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("down across the end of a block") << 126 << 130;
    QTest::newRow("up across the start of a block") << 130 << 126;
  }
  void dragAfterTripleClickSelectsByLines() {
    QFETCH(int, from);
    QFETCH(int, to);
    OpenThousandLines();
    // Both lines in view: the drag does not scroll.
    Memo1()->verticalScrollBar()->setValue(std::min(from, to) - 5);
    const auto point_of = [this](int line) {
      QTextCursor cursor(Memo1()->document());
      cursor.setPosition(LineBounds(Memo1(), line).first);
      return Memo1()->cursorRect(cursor).center();
    };
    const QPoint target = point_of(to);
    TripleClick(Memo1(), point_of(from));
    QMouseEvent move(QEvent::MouseMove, target, Memo1()->viewport()->mapToGlobal(target),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Memo1()->viewport(), &move);
    QTest::mouseRelease(Memo1()->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    const QTextCursor cursor = Memo1()->textCursor();
    // The lines' texts and the line ends between them, as highlighted.
    QCOMPARE(cursor.selectionStart(), LineBounds(Memo1(), std::min(from, to)).first);
    QCOMPARE(cursor.selectionEnd(), LineBounds(Memo1(), std::max(from, to)).second);
  }

  void keysMoveAndSelectByLines_data() {
    QTest::addColumn<int>("line");  // the cursor starts there, at `column`
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("anchor_line");  // where the selection starts and ends; -1: the end
    QTest::addColumn<int>("anchor_column");
    QTest::addColumn<int>("to_line");
    QTest::addColumn<int>("to_column");
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Down") << 500 << 0 << int(Qt::Key_Down) << 0 << 501 << 0 << 501 << 0;
    QTest::newRow("Up into the block before")
        << 128 << 0 << int(Qt::Key_Up) << 0 << 127 << 0 << 127 << 0;
    QTest::newRow("Shift+Down") << 500 << 0 << int(Qt::Key_Down) << shift << 500 << 0 << 501 << 0;
    QTest::newRow("Shift+Up") << 128 << 0 << int(Qt::Key_Up) << shift << 128 << 0 << 127 << 0;
    QTest::newRow("Home") << 500 << 3 << int(Qt::Key_Home) << 0 << 500 << 0 << 500 << 0;
    QTest::newRow("End") << 500 << 0 << int(Qt::Key_End) << 0 << 500 << -1 << 500 << -1;
    QTest::newRow("Shift+End") << 500 << 0 << int(Qt::Key_End) << shift << 500 << 0 << 500 << -1;
    QTest::newRow("Shift+Home") << 500 << 3 << int(Qt::Key_Home) << shift << 500 << 3 << 500 << 0;
    // No paragraph move jumps across the lines of a text block.
    QTest::newRow("Ctrl+Down") << 500 << 0 << int(Qt::Key_Down) << ctrl << 500 << 0 << 500 << 0;
    QTest::newRow("Ctrl+Up") << 500 << 3 << int(Qt::Key_Up) << ctrl << 500 << 3 << 500 << 3;
  }
  void keysMoveAndSelectByLines() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, anchor_line);
    QFETCH(int, anchor_column);
    QFETCH(int, to_line);
    QFETCH(int, to_column);
    OpenThousandLines();
    const auto position = [this](int at_line, int at_column) {
      const auto [start, end] = LineBounds(Memo1(), at_line);
      return at_column < 0 ? end : start + at_column;
    };
    QTextCursor cursor(Memo1()->document());
    cursor.setPosition(position(line, column));
    Memo1()->setTextCursor(cursor);
    QTest::keyClick(Memo1(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Memo1()->textCursor().anchor(), position(anchor_line, anchor_column));
    QCOMPARE(Memo1()->textCursor().position(), position(to_line, to_column));
  }

  void selectedLineEndIsDrawn() {
    OpenThousandLines();
    QPlainTextEdit* memo = Memo1();
    const auto [start, end] = LineBounds(memo, 500);
    // Just past the line's text: what its line end is drawn on.
    const auto colour_past_text = [&] {
      QTextCursor at_end(memo->document());
      at_end.setPosition(end);
      const QRect rect = memo->cursorRect(at_end);
      return memo->viewport()->grab().toImage().pixelColor(rect.left() + 2, rect.center().y());
    };
    QTextCursor cursor(memo->document());
    cursor.setPosition(start);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    const QColor unselected = colour_past_text();
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectionEnd(), end + 1);
    const QPalette::ColorGroup group = memo->hasFocus() ? QPalette::Active : QPalette::Inactive;
    QCOMPARE(colour_past_text(), memo->palette().color(group, QPalette::Highlight));
    QVERIFY(colour_past_text() != unselected);
  }

  void emptyFileEmptiesMemo1() {
    WriteBytes(Path("empty.txt"), QByteArray());
    Memo1()->setPlainText(QStringLiteral("typed"));
    OpenAndConvert(Path("empty.txt"));
    QVERIFY(failures_->shown.empty());
    QCOMPARE(Memo1()->toPlainText(), QString());
    QCOMPARE(form_->windowTitle(), Status(0, 0));
  }

  void longLineIsNotCut() {
    const QByteArray text(100000, 'x');
    WriteBytes(Path("in.txt"), "\"" + text + "\",\"x.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    QCOMPARE(SaveMemo2("out.txt"), "-1\r\n" + text + "\r\nx.gif\r\n");
  }

  void everyByteSurvivesLoadConvertAndSave() {
    // Every byte but the ones that shape a line: NUL, CR, LF, the comma and the quote.
    QByteArray text;
    for (int byte = 1; byte < 256; ++byte) {
      if (byte != '\r' && byte != '\n' && byte != ',' && byte != '"') text.append(char(byte));
    }
    WriteBytes(Path("in.txt"), "\"" + text + "\",\"x.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    QCOMPARE(SaveMemo2("out.txt"), "-1\r\n" + text + "\r\nx.gif\r\n");
  }

  void typedLastLineKeepsEveryRecordLine() {
    Memo2()->setPlainText(QStringLiteral("stray"));
    Find<QLineEdit>("Edit1")->setText(QString());
    Memo1()->setPlainText(QStringLiteral("\"a\",\"x.gif\""));
    ConvertTypedText();
    QCOMPARE(form_->windowTitle(), Status(1, 1));
    QCOMPARE(SaveMemo2("out.txt"), QByteArray("stray\r\n\r\na\r\nx.gif\r\n"));
  }

  void failures_data() {
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file")
        << "missing.txt"
        << "Cannot open file \"%1/missing.txt\". No such file or directory.";
    QTest::newRow("NUL byte") << "binary.txt"
                              << "Cannot open file \"%1/binary.txt\". It is not a text file: it "
                                 "holds a NUL byte.";
    // A folder opens as a pack: this one holds none.
    QTest::newRow("folder") << "folder"
                            << "No emoticon pack in \"%1/folder\": no definition file or picture "
                               "of a known format.";
    // Reading one of these would wait for a writer, or never end.
    QTest::newRow("FIFO") << "fifo"
                          << "Cannot open file \"%1/fifo\". It is not a regular file.";
    QTest::newRow("device") << "/dev/zero"
                            << "Cannot open file \"/dev/zero\". It is not a regular file.";
    // Refused at its first block: reading all of it would take minutes and more memory than
    // there is.
    QTest::newRow("64 GiB of NUL bytes after a line")
        << "sparse.txt"
        << "Cannot open file \"%1/sparse.txt\". It is not a text file: it holds a NUL byte.";
  }
  void failures() {
    QFETCH(QString, open);
    QFETCH(QString, message);
    WriteBytes(Path("binary.txt"), QByteArray("\"a\",\"x.gif\"\n\0", 13));
    QDir(dir_->path()).mkdir(QStringLiteral("folder"));
    QCOMPARE(mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    WriteBytes(Path("sparse.txt"), "\"a\",\"x.gif\"\r\n");
    QVERIFY(QFile::resize(Path("sparse.txt"), qint64{64} << 30));
    Memo1()->setPlainText(QStringLiteral("kept"));
    OpenAndConvert(QDir(dir_->path()).filePath(open));
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].caption, form_->ApplicationTitle());
    QCOMPARE(failures_->shown[0].message, QString(message).replace("%1", dir_->path()));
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
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const QByteArray after = SaveMemo2("out.txt");
    setrlimit(RLIMIT_FSIZE, &old_limit);
    QCOMPARE(after, QByteArray("old contents"));
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message, QStringLiteral("Stream write error."));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.txt")});
  }

  // The window's save goes through the command-line tool's writer, but takes no signal over:
  // handlers in a program of many threads are the program's to choose. The only handlers are
  // the crash handlers of the test framework (and of the sanitizers), which handle faults too.
  void saveInstallsNoSignalHandler() {
    OpenAndConvert(kSample);
    QCOMPARE(SaveMemo2("out.txt"), ReadBytes(kSampleExpected));
    const auto handler = [](int number) {
      struct sigaction action {};
      ::sigaction(number, nullptr, &action);
      return reinterpret_cast<void*>(action.sa_handler);
    };
    QSet<void*> crash_handlers;
    for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
      crash_handlers.insert(handler(fault));
    for (int number = 1; number <= SIGRTMAX; ++number) {
      void* const installed = handler(number);
      if (installed == reinterpret_cast<void*>(SIG_DFL) ||
          installed == reinterpret_cast<void*>(SIG_IGN)) {
        continue;
      }
      QVERIFY2(crash_handlers.contains(installed), qPrintable(QString::number(number)));
    }
  }

  void saveIntoAMissingFolder() {
    OpenAndConvert(kSample);
    save_->answers.push_back(Path("nowhere/out.txt"));
    Click("Button2");
    QCOMPARE(failures_->shown.size(), std::size_t{1});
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
    QTest::newRow("another user's set-id file keeps owner, group and bits")
        << "printf old > out.txt && chown 65534:65534 out.txt && chmod 6750 out.txt" << true
        << "out.txt" << true << 65534 << 0750;
    QTest::newRow("link planted in a sticky folder is not followed")
        << "mkdir shared && chmod 1777 shared && printf old > victim.txt && "
           "ln -s ../victim.txt shared/out.txt && chown -h 65534 shared/out.txt"
        << true << "victim.txt" << false << -1 << -1;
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
    if (asRoot != (geteuid() == 0)) QSKIP(asRoot ? "needs root" : "root may write any file");
    const QString command = QStringLiteral("cd '%1' && %2").arg(dir_->path(), setup);
    QCOMPARE(std::system(command.toLocal8Bit().constData()), 0);
    const QString target = inspected == QStringLiteral("victim.txt") ? "shared/out.txt" : "out.txt";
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
    if (mode >= 0) QCOMPARE(static_cast<int>(info.st_mode & 07777), mode);
    // One file, and no temporary one left beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
  }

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
      QCOMPARE(SaveMemo2("out.txt"), QByteArray("<missing>"));
    }
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message, message);
  }

  void doubtfulLineIsMarkedWithItsFindings_data() {
    QTest::addColumn<QByteArray>("file");  // loaded beside an image "a.gif"; empty: `typed`
    QTest::addColumn<QString>("typed");    // typed into Memo1 and converted
    QTest::addColumn<int>("line");         // the one marked line, from 0
    QTest::addColumn<QString>("tooltip");
    const QString extra_fields = QStringLiteral(
        "Plain line with 3 fields: the fields between the emoticon text and the image file name "
        "are dropped.");
    QTest::newRow("plain line with three fields")
        << QByteArray("\":)\",\"a.gif\"\r\n\"b\",\"c\",\"a.gif\"\r\n\":(\",\"a.gif\"\r\n")
        << QString() << 1 << extra_fields;
    // Shift+Enter ends a line inside a text block: the line after it is a line of its own.
    QTest::newRow("after a line typed with Shift+Enter")
        << QByteArray()
        << QStringLiteral("\":)\",\"a.gif\"\u2028\"b\",\"c\",\"a.gif\"\n\":(\",\"a.gif\"") << 1
        << extra_fields;
    QTest::newRow("typed after a line typed with Shift+Enter")
        << QByteArray()
        << QStringLiteral("\":)\",\"a.gif\"\u2028\":(\",\"a.gif\"\n\"b\",\"c\",\"a.gif\"") << 2
        << extra_fields;
    // A loaded list goes into the box many lines to a text block.
    QByteArray long_list;
    for (int i = 0; i < 1000; ++i) {
      long_list += i == 700 ? QByteArray("\"b\",\"c\",\"a.gif\"\r\n")
                            : "\"t" + QByteArray::number(i) + "\",\"a.gif\"\r\n";
    }
    QTest::newRow("in a later block of a long list")
        << long_list << QString() << 700 << extra_fields;
    // A tooltip says each finding whole, however long its line is.
    // Its blanks leave the mark's colour to be seen right of the text.
    const QByteArray long_text = "x" + QByteArray(9999, ' ');
    QTest::newRow("a long text repeated: the sentence whole, the text shortened")
        << "\"" + long_text + "\",\"a.gif\"\r\n\"b\",\"a.gif\"\r\n\"" + long_text +
               "\",\"a.gif\"\r\n"
        << QString() << 2
        << QStringLiteral(
               "Emoticon text \"%1\u2026\" is defined again; it is first defined on "
               "line 1.")
               .arg(QStringLiteral("x") + QString(78, u' '));
    // A text that would clear a terminal: marked, its control character shown escaped.
    QTest::newRow("a text holding ESC")
        << QByteArray("\":)\",\"a.gif\"\r\n\"\x1B[2J\",\"a.gif\"\r\n\":(\",\"a.gif\"\r\n")
        << QString() << 1
        << QStringLiteral(
               "Emoticon text \"\\x1B[2J\" holds the control character \\x1B, which goes into "
               "the emoticon list as it is.");
    // Kept compactly in different ways (a number, a file name, a text shared with another
    // line), the findings come back whole, in the order the check found them.
    QTest::newRow("findings of different kinds")
        << QByteArray(
               "\"\x1Bx\",\"a.gif\"\r\n"
               "\":(\",\"a.gif\"\r\n"
               "\"\x1Bx\",,\"a.gif\"\r\n"
               "\":D\",\"a.gif\"\r\n")
        << QString() << 2
        << extra_fields + QStringLiteral(
                              "\nEmoticon text \"\\x1Bx\" holds the control character \\x1B, which "
                              "goes into the emoticon list as it is.\nEmoticon text \"\\x1Bx\" is "
                              "defined again; it is first defined on line 1.");
    QTest::newRow("more findings than a tooltip shows")
        << QByteArray(
               "(\"a\",\"b\",\"c\",\"d\",\"e\"),\"a.gif\"\r\n\r\n(\"a\",\"b\",\"c\",\"d\",\"e\"),"
               "\"a.gif\"\r\n")
        << QString() << 2
        << QStringLiteral(
               "Emoticon text \"a\" is defined again; it is first defined on line 1.\n"
               "Emoticon text \"b\" is defined again; it is first defined on line 1.\n"
               "Emoticon text \"c\" is defined again; it is first defined on line 1.\n"
               "and 2 more");
  }
  void doubtfulLineIsMarkedWithItsFindings() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(QString, tooltip);
    if (file.isEmpty()) {
      Memo1()->setPlainText(typed);
      ConvertTypedText();
    } else {
      QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("a.gif"));
      WriteBytes(Path("in.txt"), file);
      OpenAndConvert(Path("in.txt"));
    }
    QVERIFY(failures_->shown.empty());
    QCOMPARE(form_->Memo1Marks().TooltipOf(line), tooltip);
    // Hovered, the line shows its findings; in a loaded list, below the picture it names.
    const QString shown = Tooltip(Memo1(), line);
    if (file.isEmpty()) {
      QCOMPARE(shown, LineMarks::TooltipHtml(tooltip));
    } else {
      QVERIFY2(shown.endsWith(QStringLiteral("<br>") +
                              tooltip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
                              QStringLiteral("</qt>")),
               qPrintable(shown));
    }
    QCOMPARE(Background(Memo1(), line), LineMarks::Colour());
    for (const int neighbour : {line - 1, line + 1}) {
      QCOMPARE(form_->Memo1Marks().TooltipOf(neighbour), QString());
      QVERIFY(Background(Memo1(), neighbour) != LineMarks::Colour());
    }
  }

  // One text defined on many lines, two others on lines between: each line's tooltip names
  // its own text and where that is first defined, however many lines share it.
  void textSharedByManyLinesIsWordedOnEach() {
    QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("a.gif"));
    const QList<QByteArray> texts = {":)", ":)", ":(", ":)", ";)"};
    constexpr int kLines = 500;
    QByteArray file;
    for (int i = 0; i < kLines; ++i) file += "\"" + texts[i % texts.size()] + "\",\"a.gif\"\r\n";
    WriteBytes(Path("in.txt"), file);
    OpenAndConvert(Path("in.txt"));
    const QString first =
        QStringLiteral("Emoticon text \"%1\" is defined %2 times; this is its first definition.");
    QCOMPARE(form_->Memo1Marks().TooltipOf(0), first.arg(":)").arg(kLines / 5 * 3));
    QCOMPARE(form_->Memo1Marks().TooltipOf(2), first.arg(":(").arg(kLines / 5));
    QCOMPARE(form_->Memo1Marks().TooltipOf(4), first.arg(";)").arg(kLines / 5));
    for (int line = 5; line < kLines; ++line) {
      const int first_line = line % 5 == 2 ? 3 : line % 5 == 4 ? 5 : 1;
      QCOMPARE(form_->Memo1Marks().TooltipOf(line),
               QStringLiteral("Emoticon text \"%1\" is defined again; it is first defined on "
                              "line %2.")
                   .arg(QString::fromLatin1(texts[line % 5]))
                   .arg(first_line));
    }
  }

  void editingMakesTheMarksGo_data() {
    QTest::addColumn<int>("from");  // the edit replaces Memo1's text from here...
    QTest::addColumn<int>("to");    // ...to here; -1: the end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("marked");  // the line marked when converted again; -1: none
    QTest::newRow("a line added at the end")
        << -1 << -1 << QStringLiteral("\"d\",\"a.gif\"\n") << 1;
    QTest::newRow("a line typed above the marked one")
        << 0 << 0 << QStringLiteral("\"d\",\"a.gif\"\n") << 2;
    QTest::newRow("the marked line mended") << 17 << 21 << QString() << -1;
  }
  void editingMakesTheMarksGo() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    QFETCH(int, marked);
    QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("a.gif"));
    WriteBytes(Path("in.txt"), "\":)\",\"a.gif\"\r\n\"b\",\"c\",\"a.gif\"\r\n\":(\",\"a.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    const QString extra_fields = QStringLiteral(
        "Plain line with 3 fields: the fields between the emoticon text and the image file name "
        "are dropped.");
    QCOMPARE(form_->Memo1Marks().TooltipOf(1), extra_fields);
    QTextCursor cursor(Memo1()->document());
    cursor.movePosition(QTextCursor::End);
    if (from >= 0) cursor.setPosition(from);
    if (to >= 0) cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(typed);
    // Stale, the marks are all gone, not moved with their lines.
    for (int line = 0; line < MemoLines(*Memo1()).Count(); ++line) {
      QCOMPARE(form_->Memo1Marks().TooltipOf(line), QString());
      QVERIFY(Background(Memo1(), line) != LineMarks::Colour());
    }
    ConvertTypedText();
    for (int line = 0; line < MemoLines(*Memo1()).Count(); ++line) {
      QCOMPARE(form_->Memo1Marks().TooltipOf(line), line == marked ? extra_fields : QString());
    }
  }

  void windowServesTimersBetweenPiecesOfItsWork_data() {
    QTest::addColumn<bool>("save");  // else open and convert
    QTest::newRow("open and convert") << false;
    QTest::newRow("save") << true;
  }
  void windowServesTimersBetweenPiecesOfItsWork() {
    // Every piece of the window's own work is slowed down to 20 ms, more than a slice of it may
    // take: between pieces the window must turn its event loop, which serves a timer, however
    // busy the machine is.
    QFETCH(bool, save);
    WriteBytes(Path("big.txt"), BigList(30000));
    if (save) Memo2()->setPlainText(RecordLines(3 << 20));
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    int pieces = 0;
    int pieces_after_a_tick = 0;
    int ticks_then = 0;
    pace_ = [&] {
      if (QThread::currentThread() != thread()) return;
      ++pieces;
      if (ticks > ticks_then) ++pieces_after_a_tick;
      QThread::msleep(20);
      ticks_then = ticks;
    };
    ticker.start();
    if (save) {
      save_->answers.push_back(Path("out.txt"));
      QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
    } else {
      form_->OpenFile(Path("big.txt"));
    }
    WaitUntilIdle();
    ticker.stop();
    QVERIFY(failures_->shown.empty());
    if (save) {
      QCOMPARE(ReadBytes(Path("out.txt")).size(),
               Memo2()->document()->characterCount() - 1 + MemoLines(*Memo2()).Count());
    } else {
      QCOMPARE(form_->windowTitle(), Status(30000, 0));
    }
    QVERIFY2(pieces >= 5, qPrintable(QString::number(pieces)));
    QVERIFY2(pieces_after_a_tick * 2 >= pieces,
             qPrintable(QStringLiteral("the timer was served before %1 of %2 pieces of work")
                            .arg(pieces_after_a_tick)
                            .arg(pieces)));
  }

  void cancelledOrClosedSave_data() {
    QTest::addColumn<bool>("close");  // else cancelled
    QTest::newRow("cancelled: the file stays as it was") << false;
    QTest::newRow("window closed: it closes once the file is saved") << true;
  }
  void cancelledOrClosedSave() {
    QFETCH(bool, close);
    WriteBytes(Path("out.txt"), "old contents");
    const QString records = RecordLines(3 << 20);
    Memo2()->setPlainText(records);
    // Each piece of the worker's writing takes a while.
    pace_ = [this] {
      if (QThread::currentThread() != thread()) QThread::msleep(50);
    };
    save_->answers.push_back(Path("out.txt"));
    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(form_->Busy());
    QVERIFY(Memo2()->isReadOnly() && Memo1()->isReadOnly());
    if (close) {
      QVERIFY(!form_->close());
      QVERIFY(form_->isVisible());
    } else {
      form_->CancelCommand();
    }
    WaitUntilIdle();
    QVERIFY(failures_->shown.empty());
    QCOMPARE(form_->isVisible(), !close);
    QCOMPARE(ReadBytes(Path("out.txt")),
             close ? records.toLatin1().replace("\n", "\r\n") : QByteArray("old contents"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.txt")});
    QVERIFY(!Memo2()->isReadOnly() && !Memo1()->isReadOnly());
  }

  void progressIsOneSteadyBarOfOneSize_data() {
    QTest::addColumn<bool>("save");  // else open and convert
    QTest::newRow("open and convert") << false;
    QTest::newRow("save") << true;
  }
  void progressIsOneSteadyBarOfOneSize() {
    QFETCH(bool, save);
    // Every piece of work is slowed down, so that the command outlasts the half second after
    // which its progress shows.
    // The list is read and converted in several pieces of 1 MiB, so that whatever the
    // machine's speed, several paced pieces with growing progress come after the half second.
    pace_ = [save] { QThread::msleep(save ? 150 : 120); };
    if (save) {
      Memo2()->setPlainText(RecordLines(6 << 20));
      save_->answers.push_back(Path("out.txt"));
      QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
    } else {
      WriteBytes(Path("big.txt"), BigList(150000));
      form_->OpenFile(Path("big.txt"));
    }
    std::vector<int> values;
    std::vector<QSize> sizes;
    QTimer sampler;
    sampler.setInterval(20);
    connect(&sampler, &QTimer::timeout, [&] {
      for (const QProgressDialog* progress : form_->findChildren<QProgressDialog*>()) {
        if (!progress->isVisible()) continue;
        values.push_back(progress->value());
        sizes.push_back(progress->size());
      }
    });
    sampler.start();
    WaitUntilIdle();
    sampler.stop();
    QVERIFY(failures_->shown.empty());
    // Shown, and never going back (one phase's end is not shown as full before the next
    // starts at naught); the dialog keeps its size, so that Cancel stays where it is.
    QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY2(values.back() > values.front(),
             qPrintable(QStringLiteral("%1 to %2").arg(values.front()).arg(values.back())));
    QVERIFY(std::all_of(sizes.begin(), sizes.end(), [&](QSize size) { return size == sizes[0]; }));
    if (save) QVERIFY(ReadBytes(Path("out.txt")).startsWith("-1\r\n:0)\r\n"));
  }

  void cancelLeavesMemo2AndTheTitleAsTheyWere_data() {
    QTest::addColumn<bool>("while_appending");
    QTest::newRow("while converting") << false;
    // 300,000 lines give 900,000 record lines: many slices of records.
    QTest::newRow("while the records go in") << true;
  }
  void cancelLeavesMemo2AndTheTitleAsTheyWere() {
    QFETCH(bool, while_appending);
    WriteBytes(Path("big.txt"), BigList(300000));
    Memo1()->setPlainText(QStringLiteral("typed"));
    Memo2()->setPlainText(QStringLiteral("kept\n"));
    if (while_appending) {
      connect(
          Memo2(), &QPlainTextEdit::textChanged, form_,
          [this] { QTimer::singleShot(0, form_, &TForm1::CancelCommand); },
          Qt::SingleShotConnection);
    }
    form_->OpenFile(Path("big.txt"));
    QVERIFY(form_->Busy());
    if (!while_appending) form_->CancelCommand();
    WaitUntilIdle();
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("kept\n"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Konwerter emot dla Zelvo"));
    QVERIFY(failures_->shown.empty());
    // Memo1 took the list once it was all read, and not before.
    QCOMPARE(Memo1()->toPlainText().startsWith(QStringLiteral("\":0)\",\"smile0.gif\"\n")),
             while_appending);
    QCOMPARE(Memo1()->toPlainText() == QStringLiteral("typed"), !while_appending);
    QCOMPARE(form_->Memo1Marks().TooltipOf(0), QString());
    // The boxes take typing again.
    QVERIFY(!Memo1()->isReadOnly() && !Memo2()->isReadOnly());
  }

  void takenBackAppendLeavesTheBoxAsItWas_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("empty") << QString();
    QTest::newRow("ending with a line end") << QStringLiteral("kept\n");
    QTest::newRow("last line typed without a line end") << QStringLiteral("kept\nstray");
    QTest::newRow("ending with Shift+Enter") << QStringLiteral("kept\u2028");
  }
  void takenBackAppendLeavesTheBoxAsItWas() {
    QFETCH(QString, before);
    Memo2()->setPlainText(before);
    std::string lines;
    for (int i = 0; i < 100000; ++i) lines += "line " + std::to_string(i) + "\r\n";
    SlicedAppend append(*Memo2()->document(), DecodeRecords(lines));
    // No time to spare: a slice is one piece, and a piece is far less than all of it.
    QVERIFY(!append.AppendSlice(std::chrono::milliseconds(0)));
    // The box's plain text shows every line end as '\n'.
    const QString shown_before = QString(before).replace(QChar::LineSeparator, u'\n');
    QVERIFY(Memo2()->toPlainText().startsWith(shown_before));
    QVERIFY(Memo2()->toPlainText().size() > before.size() + 1);
    append.TakeBack();
    QCOMPARE(Memo2()->toPlainText(), shown_before);
    QVERIFY(Memo2()->document()->isUndoRedoEnabled());
  }

  void closingDuringWorkStopsIt_data() {
    QTest::addColumn<bool>("while_appending");
    QTest::newRow("while converting") << false;
    QTest::newRow("while the records go in") << true;
  }
  void closingDuringWorkStopsIt() {
    QFETCH(bool, while_appending);
    WriteBytes(Path("big.txt"), BigList(300000));
    if (while_appending) {
      connect(
          Memo2(), &QPlainTextEdit::textChanged, form_,
          [this] { QTimer::singleShot(0, form_, &QWidget::close); }, Qt::SingleShotConnection);
    }
    form_->OpenFile(Path("big.txt"));
    if (!while_appending) form_->close();
    WaitUntilIdle();
    QVERIFY(!form_->isVisible());
    QVERIFY(failures_->shown.empty());
    // cleanup() deletes the window; the sanitizers watch that nothing outlives it.
  }

  void windowClosedWhileConvertingIsDestroyedAtOnce() {
    // As the program ends: the window closes and is destroyed while the list converts, after
    // its read has finished (a UTF-8 list, so the question marks the moment).
    QByteArray list = BigList(300000);
    list.prepend("\"\xC5\x82za\",\"x.gif\"\r\n");
    WriteBytes(Path("big.txt"), list);
    utf8_->answers = {true};
    utf8_->on_asked = [this] {
      QTimer::singleShot(0, [this] {
        form_->close();
        delete form_;
        form_ = nullptr;
      });
    };
    form_->OpenFile(Path("big.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(form_ == nullptr, 60000);
  }

  void everyCaptionFitsItsControl() {
    // Measured in the font that the form's font resolves to on this machine: a missing stand-in
    // font fails here instead of clipping the captions. A button centres its caption in the
    // room inside its frame; a label starts it at its left edge.
    int controls = 0;
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect room =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const QRect ink = CaptionInk(button->font(), button->text());
      QVERIFY2(ink.width() <= room.width() && ink.height() <= room.height(),
               qPrintable(CaptionMessage(button, ink, room)));
      ++controls;
    }
    for (QLabel* label : form_->findChildren<QLabel*>()) {
      const QRect room = label->contentsRect();
      const QRect ink = CaptionInk(label->font(), label->text());
      QVERIFY2(ink.left() >= 0 && ink.right() < room.width() && ink.height() <= room.height(),
               qPrintable(CaptionMessage(label, ink, room)));
      ++controls;
    }
    QCOMPARE(controls, 4);
  }

  void fileDialogOpensNoFileAndNoRememberedFolder() {
    // Telling a file's type by its first bytes opens it; on /proc/kmsg that read waits for
    // ever. The dialog lists a folder and shows icons and types without one open.
    WriteBytes(Path("list"), "\":)\",\"a.gif\"\r\n");
    WriteBytes(Path("list.unknown-kind"), "\":)\",\"a.gif\"\r\n");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir_->path()).constData(), IN_OPEN) >= 0);
    {
      const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(nullptr);
      // Nothing of an earlier run comes back: the dialog opens where the program was started,
      // and its list of recent folders is empty.
      QVERIFY(QFileInfo(dialog->directory().path()) != QFileInfo(RememberedFolder()));
      QVERIFY2(!dialog->history().contains(RememberedFolder()),
               qPrintable(dialog->history().join(u' ')));
      dialog->setDirectory(dir_->path());
      dialog->setViewMode(QFileDialog::Detail);
      dialog->show();
      auto* model = dialog->findChild<QFileSystemModel*>();
      QVERIFY(model != nullptr);
      const QModelIndex folder = model->index(dir_->path());
      QTRY_COMPARE(model->rowCount(folder), 2);
      for (int row = 0; row < 2; ++row) {
        model->data(model->index(row, 0, folder), Qt::DecorationRole);
        model->data(model->index(row, 2, folder), Qt::DisplayRole);  // the type column
      }
      // The icons and types come from a thread of the model's own.
      QTest::qWait(500);
      dialog->close();
    }
    QStringList opened;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
      for (char* at = events; at < events + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) opened.append(QFile::decodeName(event->name));
        at += sizeof(inotify_event) + event->len;
      }
    }
    close(watch);
    QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("opened: ") + opened.join(u' ')));
  }

  void picturesAreLookedUpWhereTheListLies() {
    // The list lies in "real", with a.gif and a picture stored under the list's own
    // Windows-1250 bytes ("\xEA" is "ę"); it is opened through a link in the folder above.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("real")));
    QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("real/a.gif"));
    const QByteArray raw_name = QFile::encodeName(Path("real")) + "/j\xEAzyk.gif";
    QVERIFY(QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("real/copy")));
    QCOMPARE(::rename(QFile::encodeName(Path("real/copy")).constData(), raw_name.constData()), 0);
    WriteBytes(Path("real/in.txt"),
               "\"x\",\"a.gif\"\r\n\"y\",\"j\xEAzyk.gif\"\r\n\"z\",\"b.gif\"\r\n");
    QVERIFY(QFile::link(QStringLiteral("real/in.txt"), Path("link.txt")));
    OpenAndConvert(Path("link.txt"));
    QVERIFY(failures_->shown.empty());
    QCOMPARE(form_->Memo1Marks().TooltipOf(0), QString());
    QCOMPARE(form_->Memo1Marks().TooltipOf(1), QString());
    QCOMPARE(form_->Memo1Marks().TooltipOf(2),
             QStringLiteral("Image file \"b.gif\" is not in the list's folder."));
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
    shown.setHtml(heart.section(QStringLiteral("<br>"), 0, 0) + QStringLiteral("</qt>"));
    QCOMPARE(shown.idealWidth(), 16.0);

    const QString wide_text = Tooltip(Memo1(), 1);
    QVERIFY(wide_text.contains(QStringLiteral("width=\"128\" height=\"42\"")));
    QVERIFY(wide_text.contains(QStringLiteral("wide.png: 300 \u00D7 100 pixels")));
    // The picture says it is missing, once, although the line's mark says so too.
    QCOMPARE(Tooltip(Memo1(), 2),
             QStringLiteral("<qt>Image file &quot;gone.gif&quot; is not in the list's "
                            "folder.</qt>"));

    // A damaged picture's finding, too long for a line of the marks, is said once.
    WriteBytes(Path("a_picture_cut_short_with_a_long_name.png"),
               QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    WriteBytes(Path("cut.txt"), "\":(\",\"a_picture_cut_short_with_a_long_name.png\"\r\n");
    OpenAndConvert(Path("cut.txt"));
    const QString cut = Tooltip(Memo1(), 0);
    QCOMPARE(cut.count(QStringLiteral("begins like a PNG picture")), 1);
    QVERIFY2(!cut.contains(u'\u2026'), qPrintable(cut));

    // A picture in a format that is only recognised has no size: its finding shows instead.
    WriteBytes(Path("pixmap.xpm"), QByteArray("/* XPM */\n"));
    WriteBytes(Path("pixmap.txt"), "\"x\",\"pixmap.xpm\"\r\n");
    OpenAndConvert(Path("pixmap.txt"));
    const QString pixmap = Tooltip(Memo1(), 0);
    QVERIFY2(!pixmap.contains(QStringLiteral("<img")), qPrintable(pixmap));
    QCOMPARE(pixmap.count(QStringLiteral("is a XPM picture")), 1);

    // Every line of a record shows the record's picture; the second group record is wide.png.
    for (int line : {6, 7, 8}) {
      QVERIFY2(Tooltip(Memo2(), line).contains(QStringLiteral("wide.png: 300")),
               qPrintable(QString::number(line)));
    }
  }

  void letterCaseHintIsSaidOnce() {
    QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("sad.gif"));
    WriteBytes(Path("in.txt"), "\":(\",\"Sad.gif\"\r\n");
    OpenAndConvert(Path("in.txt"));
    const QString tooltip = Tooltip(Memo1(), 0);
    QCOMPARE(tooltip,
             QStringLiteral("<qt>Image file &quot;Sad.gif&quot; is not in the list's folder; "
                            "&quot;sad.gif&quot; differs from it in letter case only.</qt>"));
  }

  void eachRecordLooksInTheFolderOfItsList() {
    for (const char* folder : {"one", "two"}) QVERIFY(QDir(dir_->path()).mkdir(folder));
    QVERIFY(QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("one/a.gif")));
    QVERIFY(QFile::copy(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"), Path("two/b.gif")));
    WriteBytes(Path("one/list.txt"), "\"a\",\"a.gif\"\r\n");
    WriteBytes(Path("two/list.txt"), "\"b\",\"b.gif\"\r\n");
    OpenAndConvert(Path("one/list.txt"));
    OpenAndConvert(Path("two/list.txt"));
    // The records typed by hand after them come from no list.
    Memo2()->moveCursor(QTextCursor::End);
    for (const char* line : {"-1", "c", "a.gif"}) {
      QTest::keyClicks(Memo2(), QString::fromLatin1(line));
      QTest::keyClick(Memo2(), Qt::Key_Return);
    }
    QCOMPARE(MemoLines(*Memo2()).Count(), 9);
    for (int line = 0; line < 6; ++line) {
      const QString tooltip = Tooltip(Memo2(), line);
      const QString expected = line < 3 ? QStringLiteral("a.gif: 16 \u00D7 16 pixels")
                                        : QStringLiteral("b.gif: 16 \u00D7 16 pixels");
      QVERIFY2(tooltip.contains(expected),
               qPrintable(QStringLiteral("line %1: %2").arg(line).arg(tooltip)));
    }
    // A typed line has nothing to show, and hides the tooltip shown before.
    for (int line = 6; line < 9; ++line) {
      Tooltip(Memo2(), 5);
      Tooltip(Memo2(), line);
      QTRY_VERIFY(!QToolTip::isVisible());
    }
    // A record edited in place keeps its list.
    QTextCursor cursor(Memo2()->document());
    cursor.setPosition(LineBounds(Memo2(), 2).first);
    Memo2()->setTextCursor(cursor);
    QTest::keyClicks(Memo2(), QStringLiteral("b"));
    QTest::keyClick(Memo2(), Qt::Key_Delete);
    QCOMPARE(MemoLines(*Memo2())[2], QStringLiteral("b.gif"));
    QVERIFY(Tooltip(Memo2(), 0)
                .contains(QStringLiteral("&quot;b.gif&quot; is not in the list's folder")));
  }

  void utf8FileIsReadAsUtf8WhenTheAnswerIsYes() {
    // "język" and "łza" in UTF-8 after a byte-order mark; Windows-1250 has "ę" as EA, "ł" as B3.
    WriteBytes(Path("utf8.txt"),
               "\xEF\xBB\xBF\"j\xC4\x99zyk\",\"j\xC4\x99zyk.gif\"\r\n\"\xC5\x82za\",\"x.gif\"\r\n");
    utf8_->answers = {true};
    OpenAndConvert(Path("utf8.txt"));
    QCOMPARE(utf8_->asked, std::vector<QString>{Path("utf8.txt")});
    QCOMPARE(MemoLines(*Memo1())[0], QStringLiteral("\"j\u0119zyk\",\"j\u0119zyk.gif\""));
    QCOMPARE(SaveMemo2("out.txt"),
             QByteArray("-1\r\nj\xEAzyk\r\nj\xEAzyk.gif\r\n-1\r\n\xB3za\r\nx.gif\r\n"));

    // No: the bytes are read in the code page as ever, and the check names the list.
    Click("Button3");
    utf8_->answers = {false};
    OpenAndConvert(Path("utf8.txt"));
    QCOMPARE(utf8_->asked.size(), std::size_t{2});
    QCOMPARE(MemoLines(*Memo1())[0].left(4), QStringLiteral("\u010F\u00BB\u017C\""));
    QVERIFY(form_->Memo1Marks().TooltipOf(0).contains(QStringLiteral("The list is UTF-8 text")));

    // A list in the code page asks nothing.
    OpenAndConvert(kSample);
    QCOMPARE(utf8_->asked.size(), std::size_t{2});
  }

  void utf8QuestionShowsNoProgressWhileItWaits() {
    WriteBytes(Path("utf8.txt"), "\"\xC5\x82za\",\"x.gif\"\r\n");
    utf8_->answers = {true};
    utf8_->think_ms = 800;  // longer than a command works before its progress shows
    OpenAndConvert(Path("utf8.txt"));
    WaitUntilIdle();
    QCOMPARE(utf8_->asked.size(), std::size_t{1});
    QVERIFY(!utf8_->progress_shown_while_asked);
    QCOMPARE(form_->windowTitle(), Status(1, 0));
  }

  void droppedFileOpensAndConverts() {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kSample)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Memo1()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Memo1()->viewport(), &drop);
    WaitUntilIdle();
    QCOMPARE(form_->windowTitle(), Status(10, 0));
    QVERIFY(Memo1()->toPlainText().startsWith(QStringLiteral("\":)\",\"usmiech.gif\"\n")));
  }

  void fileNamedAtStartOpensOrFailsAsTheButtonDoes() {
    form_->OpenFile(Path("missing.txt"));
    WaitUntilIdle();
    QCOMPARE(failures_->shown.size(), std::size_t{1});
    QCOMPARE(failures_->shown[0].message,
             QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                 .arg(Path("missing.txt")));
    QVERIFY(form_->isVisible());
    form_->OpenFile(kSample);
    WaitUntilIdle();
    QCOMPARE(form_->windowTitle(), Status(10, 0));
  }

  void applicationTitle_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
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
    open_->answers.push_back(kSample);
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier);
    WaitUntilIdle();
    QCOMPARE(form_->windowTitle(), Status(10, 0));
    save_->answers.push_back(Path("out.txt"));
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    WaitUntilIdle();
    QCOMPARE(ReadBytes(Path("out.txt")), ReadBytes(kSampleExpected));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
