#include "ui/unit1.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QUrl>
#include <map>
#include <new>
#include <optional>
#include <vector>

#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"
#include "conversion/list_check.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"
#include "imaging/picture_file.h"
#include "ui/application_title.h"
#include "ui/command_failure.h"
#include "ui/finding_text.h"
#include "ui/picture_tooltip.h"
#include "ui/text_codec.h"

TForm1* Form1 = nullptr;

namespace {

/// The local file that a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl& url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

/// The files beside the list at `path`, named in the lists' code page.
emoconv::ImageFolder ListFolderOf(const QString& path) {
  std::vector<std::string> names;
  const QStringList entries = QFileInfo(path).absoluteDir().entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    std::string name;
    const std::u16string_view units(reinterpret_cast<const char16_t*>(entry.utf16()),
                                    static_cast<std::size_t>(entry.size()));
    if (emoconv::EncodeCp1250(units, name) == std::u16string_view::npos) names.push_back(name);
  }
  return emoconv::ImageFolder(names, std::make_unique<emoconv::imaging::PictureFolderInspector>(
                                         QFileInfo(path).absolutePath()));
}

/// The findings as line marks: each line (from 0) with its messages, one a line.
std::map<int, QString> MessagesByLine(const std::vector<emoconv::Finding>& findings) {
  std::map<int, QString> messages;
  for (const emoconv::Finding& finding : findings) {
    QString& text = messages[static_cast<int>(finding.line) - 1];
    if (!text.isEmpty()) text += u'\n';
    text += FindingText(finding);
  }
  return messages;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  // The form's font is a Windows font; elsewhere, sans fonts of the same width stand in, so
  // that the captions fit their buttons.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                              QStringLiteral("Arial"), QStringLiteral("Helvetica")});
  setupUi(this);
  move(169, 109);
  setWindowIcon(QIcon(QStringLiteral(":/mainicon.xpm")));
  ApplicationTitle = ApplicationTitleFor(QCoreApplication::applicationFilePath());

  connect(Button1, &QPushButton::clicked, this, [this] { Run([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Run([this] { Button2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] { Run([this] { Button1Click(); }); });
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  connect(save, &QShortcut::activated, this, [this] { Run([this] { Button2Click(); }); });

  // A file dropped anywhere on the window opens, also over the text boxes, which would
  // otherwise take the file's address as text.
  setAcceptDrops(true);
  Memo1->viewport()->installEventFilter(this);
  Memo2->viewport()->installEventFilter(this);
  Memo1Marks = new LineMarks(*Memo1);
  new PictureTooltip(*Memo1, PictureTooltip::Lines::kDefinitions, Memo1Marks,
                     [this] { return PictureFolder(); });
  new PictureTooltip(*Memo2, PictureTooltip::Lines::kRecords, nullptr,
                     [this] { return PictureFolder(); });
}

void TForm1::Button1Click() {
  if (OpenDialog1->Execute(this)) LoadMemo1(OpenDialog1->FileName);
  ConvertMemo1();
}

void TForm1::Button2Click() {
  if (SaveDialog1->Execute(this)) OutputLines().SaveToFile(SaveDialog1->FileName);
}

void TForm1::Button3Click() {
  InputLines().Clear();
  OutputLines().Clear();
  loaded_list_path_.clear();
}

void TForm1::OpenFile(const QString& path) {
  Run([this, path] { OpenAndConvert(path); });
}

void TForm1::OpenAndConvert(const QString& path) {
  LoadMemo1(path);
  ConvertMemo1();
}

void TForm1::LoadMemo1(const QString& path) {
  InputLines().LoadFromFile(path,
                            [&] { return Utf8Reading->ReadAsUtf8(this, ApplicationTitle, path); });
  loaded_list_path_ = path;
}

QString TForm1::PictureFolder() const {
  return loaded_list_path_.isEmpty() ? QString() : QFileInfo(loaded_list_path_).absolutePath();
}

void TForm1::ConvertMemo1() {
  const std::string input = InputLines().Bytes("\n");
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  const QString network_value_name = QCoreApplication::translate("TForm1", "network value");
  const std::string network_value = EncodeBoxText(Edit1->text(), "\n", network_value_name);
  if (!emoconv::IsOneLine(network_value)) {
    throw CommandFailure(QCoreApplication::translate(
        "TForm1",
        "The network value holds a line end, which would split every record into more than "
        "three lines"));
  }
  // All records are built first and go into Memo2 in one edit; each line is checked with the
  // records it gave.
  emoconv::OutputLines records;
  emoconv::LineConverter converter(network_value, records);
  emoconv::ListChecker checker;
  const std::optional<emoconv::ImageFolder> images =
      loaded_list_path_.isEmpty() ? std::nullopt : std::optional(ListFolderOf(loaded_list_path_));
  checker.BeginList(0, images ? &*images : nullptr);
  emoconv::SplitLines(input, true,
                      [&](std::string_view line) { checker.Check(line, converter.Convert(line)); });
  MemoLines output = OutputLines();
  output.AppendLines(DecodeRecords(records.text()));
  setWindowTitle(DecodeCp1250Text(emoconv::StatusText(static_cast<std::size_t>(output.Count()))));
  Memo1Marks->Set(MessagesByLine(checker.Finish()));
}

void TForm1::Run(const std::function<void()>& command) {
  QString message;
  try {
    command();
    return;
  } catch (const CommandFailure& failure) {
    message = failure.message();
  } catch (const std::bad_alloc&) {
    message = QStringLiteral("Text exceeds memo capacity");
  }
  Failures->ShowFailure(this, ApplicationTitle,
                        QString::fromStdString(emoconv::WithFullStop(message.toStdString())));
}

MemoLines TForm1::InputLines() {
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  return MemoLines(*Memo1, QCoreApplication::translate("TForm1", "input list"));
}

MemoLines TForm1::OutputLines() {
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  return MemoLines(*Memo2, QCoreApplication::translate("TForm1", "output list"));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (DraggedFile(drop->mimeData()).isEmpty()) break;
      if (event->type() == QEvent::Drop) {
        dropEvent(drop);
      } else {
        drop->acceptProposedAction();
      }
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = DraggedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  OpenFile(path);
}
