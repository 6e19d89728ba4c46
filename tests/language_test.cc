// SPDX-License-Identifier: MIT
// The window in the user's language. The language is chosen once, as the program starts, so
// ctest runs the Polish and the English functions each in a process of its own, under its own
// LANG; the choice itself is a table that runs anywhere.
#include "ui/language.h"

#include <plist/plist.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <cerrno>
#include <cstdlib>

#include "conversion/finding.h"
#include "conversion/image_file.h"
#include "packs/model/pack.h"
#include "ui/finding_text.h"
#include "ui/line_marks.h"
#include "ui/pack_finding_text.h"
#include "ui/system_reason.h"
#include "ui/unit1.h"

Q_DECLARE_METATYPE(emoconv::Finding)

namespace {

class RecordingReporter : public FailureReporter {
 public:
  void ShowFailure(QWidget*, const QString&, const QString& message) override {
    shown.push_back(message);
  }
  QStringList shown;
};

/// The real open dialog until it is told a path to answer with, so that a test can then open a
/// file without a dialog.
class AnsweringDialog : public FileDialog {
 public:
  bool Execute(QWidget* parent) override {
    if (answer.isEmpty()) return real_.Execute(parent);
    FileName = answer;
    return true;
  }
  QString answer;

 private:
  TOpenDialog real_;
};

/// Clicks a button of `form` and waits until the command it started has ended.
void ClickAndWait(TForm1& form, const char* button) {
  QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  if (!form.Busy()) return;
  QSignalSpy ended(&form, &TForm1::CommandEnded);
  QVERIFY(ended.wait(60000));
}

/// What the window shows in one language.
struct Expected {
  QString tooltip;         // of the line ⟨"a","b","x.gif"⟩
  QString accept_button;   // of the open dialog
  QString fifo_reason;     // after "Cannot open file "…". " for a FIFO
  QString no_pack;         // for a folder that holds no pack; %1 is the folder
  QString missing_reason;  // after "Cannot open file "…". " for a file that is not there
  QString unknown_reason;  // for an error without a wording of its own, EDOM
  QString key_place;       // where a binary plist defines an emoticon: its key "c.gif"
  QString icon_place;      // where an XML file defines one: its icon element 12
};

/// An Adium set's binary plist (which has no lines) whose key "c.gif" is no dictionary.
std::string PlistWithAStrayKey() {
  plist_t root = plist_new_dict();
  plist_t emoticons = plist_new_dict();
  plist_t smile = plist_new_dict();
  plist_t texts = plist_new_array();
  plist_array_append_item(texts, plist_new_string(":)"));
  plist_dict_set_item(smile, "Equivalents", texts);
  plist_dict_set_item(emoticons, "a.gif", smile);
  plist_dict_set_item(emoticons, "c.gif", plist_new_string("stray"));
  plist_dict_set_item(root, "Emoticons", emoticons);
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  std::string out(bytes, length);
  std::free(bytes);
  plist_free(root);
  return out;
}

const Expected kPolish = {
    QStringLiteral("Zwyk\u0142y wiersz z 3 polami: pola mi\u0119dzy tekstem emotikony a nazw\u0105 "
                   "pliku obrazka s\u0105 pomijane."),
    QStringLiteral("&Otw\u00f3rz"),
    QStringLiteral("To nie jest zwyk\u0142y plik."),
    QStringLiteral("W \u201e%1\u201d nie ma paczki emotikon: \u017cadnego pliku definicji ani "
                   "obrazka w znanym formacie."),
    QStringLiteral("Nie ma takiego pliku ani folderu."),
    QStringLiteral("b\u0142\u0105d systemu nr %1").arg(EDOM),
    QStringLiteral("Emoticons.plist (klucz \u201ec.gif\u201d): "),
    QStringLiteral("icondef.xml (ikona 12)")};
const Expected kEnglish = {
    QStringLiteral("Plain line with 3 fields: the fields between the emoticon text and the image "
                   "file name are dropped."),
    QStringLiteral("&Open"),
    QStringLiteral("It is not a regular file."),
    QStringLiteral("No emoticon pack in \"%1\": no definition file or picture of a known "
                   "format."),
    QStringLiteral("No such file or directory."),
    QStringLiteral("Numerical argument out of domain"),
    QStringLiteral("Emoticons.plist (key \"c.gif\"): "),
    QStringLiteral("icondef.xml (icon 12)")};

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private:
  /// Shows the real window in the language installed at start and checks what it says.
  void CheckWindowSpeaks(const Expected& expected) {
    auto open = std::make_unique<AnsweringDialog>();
    AnsweringDialog& open_dialog = *open;
    auto failures = std::make_unique<RecordingReporter>();
    RecordingReporter& shown = *failures;
    WindowSeams seams;
    seams.open_dialog = std::move(open);
    seams.failures = std::move(failures);
    TForm1 form(std::move(seams));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The open dialog is the real one: it is read and cancelled once it is up, and the
    // cancelled dialog converts what Memo1 holds.
    auto* memo1 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo1->setPlainText(QStringLiteral("\"a\",\"b\",\"x.gif\""));
    QString accept_button;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      const auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (buttons != nullptr && buttons->button(QDialogButtonBox::Open) != nullptr) {
        accept_button = buttons->button(QDialogButtonBox::Open)->text();
      }
      dialog->reject();
    });
    poll.start();
    ClickAndWait(form, "Button1");
    poll.stop();
    QCOMPARE(accept_button, expected.accept_button);

    QWidget* viewport = memo1->viewport();
    const QPoint line = memo1->cursorRect(QTextCursor(memo1->document()->firstBlock())).center();
    QHelpEvent hover(QEvent::ToolTip, line, viewport->mapToGlobal(line));
    QCoreApplication::sendEvent(viewport, &hover);
    // Rich text, which a tooltip wraps.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("<qt>%1</qt>").arg(expected.tooltip));

    // The window's own captions and status text are the same in every language.
    QCOMPARE(form.windowTitle(), QStringLiteral("1 emotikon, bl\u0119dy: 0"));
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button1"))->text(),
             QStringLiteral("Otworz & Konwertuj"));
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button3"))->text(),
             QStringLiteral("Czysc"));

    // So is "Cannot open file"; the reason after it speaks the user's language.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    open_dialog.answer = fifo;
    ClickAndWait(form, "Button1");
    // A folder opens as a pack; one that holds none says so.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    open_dialog.answer = folder;
    ClickAndWait(form, "Button1");
    // The system's reason for a file that is not there speaks the window's language too, and
    // an error without a wording of its own keeps to it.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    open_dialog.answer = missing;
    ClickAndWait(form, "Button1");
    QCOMPARE(
        shown.shown,
        QStringList(
            {QStringLiteral("Cannot open file \"%1\". %2").arg(fifo, expected.fifo_reason),
             expected.no_pack.arg(folder),
             QStringLiteral("Cannot open file \"%1\". %2").arg(missing, expected.missing_reason)}));
    QCOMPARE(SystemReason(EDOM), expected.unknown_reason);

    // A finding of a binary plist, which has no lines, names the key it is about.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("set.AdiumEmoticonset")));
    QFile plist(dir.filePath(QStringLiteral("set.AdiumEmoticonset/Emoticons.plist")));
    QVERIFY(plist.open(QIODevice::WriteOnly));
    const std::string plist_bytes = PlistWithAStrayKey();
    plist.write(plist_bytes.data(), static_cast<qint64>(plist_bytes.size()));
    plist.close();
    open_dialog.answer = dir.filePath(QStringLiteral("set.AdiumEmoticonset"));
    ClickAndWait(form, "Button1");
    QCOMPARE(shown.shown.size(), 3);
    QVERIFY2(form.Memo1Marks().TooltipOf(0).contains(expected.key_place),
             qPrintable(form.Memo1Marks().TooltipOf(0)));
    // An element's number, where a place has no line to give.
    emoconv::PackPlace icon{"icondef.xml", 0, {emoconv::PackElement::Kind::kIcon, {}, 12}};
    QCOMPARE(PackPlaceWording(icon, QString()), expected.icon_place);
  }

 private slots:
  void initTestCase() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    InstallWindowLanguage(*QCoreApplication::instance());
  }

  void windowLanguage_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("language");
    QTest::newRow("Polish") << QStringList{"pl-PL"} << "pl";
    QTest::newRow("Polish without a country") << QStringList{"pl"} << "pl";
    QTest::newRow("English") << QStringList{"en-GB"} << "en";
    QTest::newRow("C locale") << QStringList{"C"} << "en";
    QTest::newRow("nothing preferred") << QStringList{} << "en";
    QTest::newRow("a language without translation") << QStringList{"de-DE"} << "en";
    QTest::newRow("Polish after a language without translation")
        << QStringList{"de-DE", "pl-PL"} << "pl";
    QTest::newRow("English before Polish") << QStringList{"en-US", "pl-PL"} << "en";
  }
  void windowLanguage() {
    QFETCH(QStringList, preferred);
    QFETCH(QString, language);
    QCOMPARE(QLocale::languageToCode(WindowLanguage(preferred).language()), language);
  }

  void polish() { CheckWindowSpeaks(kPolish); }

  void polishFindings_data() {
    QTest::addColumn<emoconv::Finding>("finding");
    QTest::addColumn<QString>("text");
    const auto empty_texts = [](std::size_t count) {
      emoconv::Finding finding;
      finding.kind = emoconv::FindingKind::kEmptyTexts;
      finding.number = count;
      return finding;
    };
    // Polish has three plural forms: 1; 2-4, 22-24, ...; 5-21, 25-31, ...
    QTest::newRow("one empty text")
        << empty_texts(1) << "Tekst emotikony jest pusty po usuni\u0119ciu cudzys\u0142ow\u00f3w.";
    QTest::newRow("2 empty texts")
        << empty_texts(2)
        << "2 teksty emotikon s\u0105 puste po usuni\u0119ciu cudzys\u0142ow\u00f3w.";
    QTest::newRow("5 empty texts") << empty_texts(5)
                                   << "5 tekst\u00f3w emotikon jest pustych po usuni\u0119ciu "
                                      "cudzys\u0142ow\u00f3w.";
    QTest::newRow("12 empty texts") << empty_texts(12)
                                    << "12 tekst\u00f3w emotikon jest pustych po usuni\u0119ciu "
                                       "cudzys\u0142ow\u00f3w.";
    QTest::newRow("22 empty texts")
        << empty_texts(22)
        << "22 teksty emotikon s\u0105 puste po usuni\u0119ciu cudzys\u0142ow\u00f3w.";

    emoconv::Finding repeated;
    repeated.kind = emoconv::FindingKind::kRepeatedText;
    repeated.text = ":)";
    repeated.number = 3;
    repeated.line = repeated.first_line = 4;
    QTest::newRow("first of a repeated text")
        << repeated
        << "Tekst emotikony \u201e:)\u201d jest zdefiniowany 3 razy; to jego pierwsza definicja.";
    emoconv::Finding missing;
    missing.kind = emoconv::FindingKind::kMissingImage;
    missing.image = "\xa3za.gif";  // "Łza.gif" in Windows-1250
    missing.other_name = "\xb3za.gif";
    QTest::newRow("image in another letter case")
        << missing
        << "Pliku obrazka \u201e\u0141za.gif\u201d nie ma w folderze listy; plik "
           "\u201e\u0142za.gif\u201d "
           "r\u00f3\u017cni si\u0119 od tej nazwy tylko wielko\u015bci\u0105 liter.";
    // The reason an image file cannot be read is the window's, not the C library's.
    emoconv::Finding unreadable;
    unreadable.kind = emoconv::FindingKind::kUnreadableImage;
    unreadable.image = "a.gif";
    unreadable.text = "Permission denied";
    unreadable.error = EACCES;
    QTest::newRow("image the system refuses")
        << unreadable
        << "Nie mo\u017cna odczyta\u0107 pliku obrazka \u201ea.gif\u201d: Brak "
           "uprawnie\u0144.";
    unreadable.text = emoconv::kImageIsAFolder;
    unreadable.error = 0;
    QTest::newRow("image that is a folder")
        << unreadable << "Nie mo\u017cna odczyta\u0107 pliku obrazka \u201ea.gif\u201d: to folder.";
  }
  void polishFindings() {
    QFETCH(emoconv::Finding, finding);
    QFETCH(QString, text);
    QCOMPARE(FindingText(finding), text);
  }

  void english() { CheckWindowSpeaks(kEnglish); }

  // Counts in the pack's summary, each noun inflected as the language inflects it.
  void polishCounts_data() {
    AddCountColumns();
    const QString ow = QStringLiteral("obrazk\u00f3w");
    QTest::newRow("0") << 0 << "0 emotikon"
                       << "0 tekst\u00f3w"
                       << "0 " + ow << "brak 0 " + ow << "0 emotikon";
    QTest::newRow("1") << 1 << "1 emotikona"
                       << "1 tekst"
                       << "1 obrazek"
                       << "brak 1 obrazka"
                       << "1 emotikon\u0119";
    QTest::newRow("2") << 2 << "2 emotikony"
                       << "2 teksty"
                       << "2 obrazki"
                       << "brak 2 " + ow << "2 emotikony";
    QTest::newRow("4") << 4 << "4 emotikony"
                       << "4 teksty"
                       << "4 obrazki"
                       << "brak 4 " + ow << "4 emotikony";
    QTest::newRow("5") << 5 << "5 emotikon"
                       << "5 tekst\u00f3w"
                       << "5 " + ow << "brak 5 " + ow << "5 emotikon";
    QTest::newRow("12") << 12 << "12 emotikon"
                        << "12 tekst\u00f3w"
                        << "12 " + ow << "brak 12 " + ow << "12 emotikon";
    QTest::newRow("21") << 21 << "21 emotikon"
                        << "21 tekst\u00f3w"
                        << "21 " + ow << "brak 21 " + ow << "21 emotikon";
    QTest::newRow("22") << 22 << "22 emotikony"
                        << "22 teksty"
                        << "22 obrazki"
                        << "brak 22 " + ow << "22 emotikony";
    QTest::newRow("112") << 112 << "112 emotikon"
                         << "112 tekst\u00f3w"
                         << "112 " + ow << "brak 112 " + ow << "112 emotikon";
  }
  void polishCounts() {
    CheckCounts(QStringLiteral("Paczka: %1, %2, %3; pomini\u0119to %2 i %5; %4."));
  }

  void englishCounts_data() {
    AddCountColumns();
    QTest::newRow("0") << 0 << "0 emoticons"
                       << "0 texts"
                       << "0 pictures"
                       << "0 pictures missing"
                       << "0 emoticons";
    QTest::newRow("1") << 1 << "1 emoticon"
                       << "1 text"
                       << "1 picture"
                       << "1 picture missing"
                       << "1 emoticon";
    QTest::newRow("2") << 2 << "2 emoticons"
                       << "2 texts"
                       << "2 pictures"
                       << "2 pictures missing"
                       << "2 emoticons";
    QTest::newRow("21") << 21 << "21 emoticons"
                        << "21 texts"
                        << "21 pictures"
                        << "21 pictures missing"
                        << "21 emoticons";
  }
  void englishCounts() {
    CheckCounts(QStringLiteral("The pack: %1, %2, %3; left out: %2, %5; %4."));
  }

 private:
  static void AddCountColumns() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("emoticons");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("left_out");  // the emoticons, as the object of "left out"
  }

  /// The summary of a pack whose every count is the row's number, against `summary` with the
  /// row's wordings put in.
  static void CheckCounts(const QString& summary_form) {
    QFETCH(int, number);
    QFETCH(QString, emoticons);
    QFETCH(QString, texts);
    QFETCH(QString, pictures);
    QFETCH(QString, missing);
    QFETCH(QString, left_out);
    emoconv::PackSummary summary;
    summary.emoticons = summary.texts = summary.pictures = static_cast<std::size_t>(number);
    summary.texts_dropped = summary.emoticons_dropped = summary.pictures_missing =
        static_cast<std::size_t>(number);
    QCOMPARE(PackSummaryWording(summary),
             summary_form.arg(emoticons, texts, pictures, missing, left_out));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
