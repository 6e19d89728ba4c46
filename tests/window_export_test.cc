// SPDX-License-Identifier: MIT
// The window exports the output list with its pictures: a pack into a new folder or an archive,
// or the sheet, from Memo2's context menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <optional>

#include "tests/window_seams.h"
#include "ui/language.h"
#include "ui/unit1.h"

namespace {

const QString kSample = QStringLiteral(EMOCONV_EXAMPLES_DIR "/emotki.txt");

}  // namespace

class WindowExportTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form_ = nullptr;
  ScriptedOpen* open_ = nullptr;
  ScriptedExport* export_ = nullptr;
  RecordingExportReporter* reports_ = nullptr;
  RecordingFailures* failures_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;

  QString Path(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }

  void OpenSample() {
    open_->answers.push_back(kSample);
    QSignalSpy ended(form_, &TForm1::CommandEnded);
    form_->Button1Click();
    if (form_->Busy()) QVERIFY(ended.wait(60000));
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
    failures_ = window.failures;
    export_ = window.exports;
    reports_ = window.reports;
    form_ = new TForm1(std::move(seams));
    form_->show();
  }

  void cleanup() {
    delete form_;
    form_ = nullptr;
  }

  // The context menu of Memo2 keeps its own entries and offers every format.
  void contextMenuOffersTheFormats() {
    auto* memo2 = form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    QStringList offered;
    QTimer::singleShot(0, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu || !menu->isVisible()) continue;
        auto* exports = menu->findChild<QMenu*>(QStringLiteral("ExportMenu"));
        if (exports) {
          for (QAction* action : exports->actions()) offered << action->data().toString();
        }
        QVERIFY(menu->actions().size() > 3);
        menu->close();
      }
    });
    emit memo2->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(offered, QStringList({"zelvo", "pidgin", "adium", "xmpp", "kde", "miranda", "phpbb",
                                   "mastodon", "misskey", "pleroma", "definitions", "html"}));
  }

  void packGoesIntoANewFolderWithItsPictures() {
    OpenSample();
    export_->answers.push_back(Path("set"));
    form_->ExportClick(QStringLiteral("xmpp"));
    QVERIFY2(failures_->shown.isEmpty(), qPrintable(failures_->shown.join('\n')));
    QCOMPARE(reports_->shown.size(), 1);
    QVERIFY2(reports_->shown[0].contains(QStringLiteral("7 pictures")),
             qPrintable(reports_->shown[0]));
    const QByteArray icondef = ReadBytes(Path("set/icondef.xml"));
    QVERIFY(icondef.contains("<text>:)</text>"));
    QVERIFY(icondef.contains("<name>emotki</name>"));
    // Picture names beyond ASCII are kept as the folder has them.
    QCOMPARE(ReadBytes(Path("set/") + QStringLiteral("łza.gif")),
             ReadBytes(QStringLiteral(EMOCONV_EXAMPLES_DIR "/łza.gif")));
  }

  void sheetAndArchiveAndAFolderThatIsRefused() {
    OpenSample();
    export_->answers.push_back(Path("sheet.html"));
    form_->ExportClick(QStringLiteral("html"));
    const QByteArray sheet = ReadBytes(Path("sheet.html"));
    QVERIFY(sheet.contains("data:image/gif;base64,"));
    // Records say where they are in the output list, in the user's terms; the title is the
    // list's name.
    QVERIFY(sheet.contains("<p class=\"meta\">record 1</p>"));
    QVERIFY(!sheet.contains("Memo"));
    QVERIFY(sheet.contains("<h1>emotki</h1>"));

    export_->answers.push_back(Path("set.tar.gz"));
    form_->ExportClick(QStringLiteral("pidgin"));
    QVERIFY(ReadBytes(Path("set.tar.gz")).startsWith("\x1F\x8B"));

    QDir(dir_->path()).mkdir(QStringLiteral("full"));
    QFile mine(Path("full/mine.txt"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("keep");
    mine.close();
    export_->answers.push_back(Path("full"));
    form_->ExportClick(QStringLiteral("kde"));
    QCOMPARE(failures_->shown.size(), 1);
    QVERIFY2(failures_->shown[0].contains(QStringLiteral("not an empty folder")),
             qPrintable(failures_->shown[0]));
    QCOMPARE(QDir(Path("full")).entryList(QDir::Files), QStringList({"mine.txt"}));

    // A cancelled dialog writes nothing and says nothing.
    const qsizetype reports = reports_->shown.size();
    export_->answers.push_back(std::nullopt);
    form_->ExportClick(QStringLiteral("adium"));
    QCOMPARE(reports_->shown.size(), reports);
  }
};

QTEST_MAIN(WindowExportTest)
#include "window_export_test.moc"
