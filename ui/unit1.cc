// SPDX-License-Identifier: MIT
#include "ui/unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>
#include <new>

#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"
#include "packs/pipeline/open_pack.h"
#include "ui/application_title.h"
#include "ui/command_failure.h"
#include "ui/command_runner.h"
#include "ui/line_marks.h"
#include "ui/list_export.h"
#include "ui/list_file.h"
#include "ui/memo_lines.h"
#include "ui/picture_tooltip.h"
#include "ui/screen_placement.h"
#include "ui/text_codec.h"
#include "ui_unit1.h"

TForm1* Form1 = nullptr;

namespace {

/// The smallest the window is made to fit a screen: the boxes still show a few lines.
constexpr QSize kSmallestSize(400, 240);

/// The local file that a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl& url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString OutputListName() {
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  return QCoreApplication::translate("TForm1", "output list");
}

QString InputListName() {
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  return QCoreApplication::translate("TForm1", "input list");
}

}  // namespace

TForm1::TForm1(WindowSeams seams, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      OpenDialog1(std::move(seams.open_dialog)),
      SaveDialog1(std::move(seams.save_dialog)),
      folder_dialog_(std::move(seams.folder_dialog)),
      failures_(std::move(seams.failures)),
      utf8_question_(std::move(seams.utf8_question)),
      exports_(std::move(seams.exports)),
      application_title_(ApplicationTitleFor(QCoreApplication::applicationFilePath())) {
  ui_->setupUi(this);
  form_size_ = size();
  memo1_rect_ = ui_->Memo1->geometry();
  memo2_rect_ = ui_->Memo2->geometry();
  for (QWidget* control : std::initializer_list<QWidget*>{ui_->Label1, ui_->Edit1, ui_->Button1,
                                                          ui_->Button2, ui_->Button3}) {
    right_controls_.emplace_back(control, control->pos());
  }
  SetFormFont();
  // Tab stops every eight average characters, as a Windows edit box has them, rather than
  // Qt's 80 pixels: a pack's tab-indented XML stays inside the boxes.
  for (QPlainTextEdit* memo : {ui_->Memo1, ui_->Memo2}) {
    memo->setTabStopDistance(8 * QFontMetricsF(memo->font()).averageCharWidth());
  }
  move(169, 109);
  KeepOnScreen();
  setWindowIcon(QIcon(QStringLiteral(":/mainicon.xpm")));
  CreateActions();
  CreateCommandRunner(std::move(seams.pace));

  // A file dropped anywhere on the window opens, also over the text boxes, which would
  // otherwise take the file's address as text.
  setAcceptDrops(true);
  ui_->Memo1->viewport()->installEventFilter(this);
  ui_->Memo2->viewport()->installEventFilter(this);
  memo1_marks_ = new LineMarks(*ui_->Memo1);
  // After the marks, so that a line's picture tooltip is asked first and shows its marks too.
  auto* memo1_pictures =
      new PictureTooltip(*ui_->Memo1, PictureTooltip::Lines::kDefinitions, memo1_marks_,
                         [this](int) { return session_.PictureFolder(); });
  memo1_pictures->SetPictureOf([this](int line) { return session_.PackPictureOf(line); });
  connect(ui_->Memo1, &QPlainTextEdit::textChanged, this, [this] { session_.Memo1Changed(); });
  // Each record looks in the folder of the list it came from.
  new PictureTooltip(*ui_->Memo2, PictureTooltip::Lines::kRecords, nullptr,
                     [this](int line) { return MemoLines(*ui_->Memo2).ListFolderOf(line); });
  AddExportMenu(*ui_->Memo2,
                [this](const QString& format) { Run([this, format] { ExportClick(format); }); });
}

TForm1::~TForm1() = default;

void TForm1::SetFormFont() {
  // The form's font is a Windows font, "MS Sans Serif" of height -11: an em of 11 pixels.
  // Elsewhere a sans font of the same widths stands in (the set-up script and the package bring
  // Liberation Sans), so that every caption fits its control.
  // Nimbus Sans, of the same widths too, is left out: its lines are 16 pixels high, more than
  // the form's 13.
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);
}

void TForm1::KeepOnScreen() {
  if (screen() == nullptr) return;
  // Until the window manager has framed the window, its frame is not known: room is kept for a
  // title bar and borders.
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame.isNull()) frame = QMargins(8, 32, 8, 8);
  const QRect wanted(pos(), form_size_);
  const QRect place = PlaceOnScreen(wanted, frame, screen()->availableGeometry(), kSmallestSize);
  if (place.size() != size()) resize(place.size());
  if (place.topLeft() != pos()) move(place.topLeft());
}

void TForm1::FitControls() {
  const int dx = std::min(0, width() - form_size_.width());
  const int dy = std::min(0, height() - form_size_.height());
  // The width given up is shared by the boxes as their widths are.
  const int memo1_width =
      memo1_rect_.width() + dx * memo1_rect_.width() / (memo1_rect_.width() + memo2_rect_.width());
  ui_->Memo1->setGeometry(memo1_rect_.x(), memo1_rect_.y(), memo1_width, memo1_rect_.height() + dy);
  const int memo2_x = memo2_rect_.x() + memo1_width - memo1_rect_.width();
  ui_->Memo2->setGeometry(memo2_x, memo2_rect_.y(), memo2_rect_.right() + 1 + dx - memo2_x,
                          memo2_rect_.height() + dy);
  for (const auto& [control, designed] : right_controls_)
    control->move(designed.x() + dx, designed.y());
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Once, when the window manager has framed the window: the frame may push it off the screen.
  if (!placed_in_frame_ && isVisible() && frameGeometry() != geometry()) {
    placed_in_frame_ = true;
    KeepOnScreen();
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitControls();
}

void TForm1::CreateActions() {
  auto* open = new QAction(ui_->Button1->text(), this);
  open->setShortcuts(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] { Run([this] { Button1Click(); }); });
  connect(ui_->Button1, &QPushButton::clicked, open, &QAction::trigger);

  auto* save = new QAction(ui_->Button2->text(), this);
  save->setShortcuts(QKeySequence::Save);
  connect(save, &QAction::triggered, this, [this] { Run([this] { Button2Click(); }); });
  connect(ui_->Button2, &QPushButton::clicked, save, &QAction::trigger);

  auto* clear = new QAction(ui_->Button3->text(), this);
  connect(clear, &QAction::triggered, this, [this] { Run([this] { Button3Click(); }); });
  connect(ui_->Button3, &QPushButton::clicked, clear, &QAction::trigger);

  auto* open_folder = new QAction(
      //: Memo1's context menu: opens a folder of pictures or a pack's folder.
      QCoreApplication::translate("TForm1", "Open folder…"), this);
  open_folder->setObjectName(QStringLiteral("OpenFolderAction"));
  open_folder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  open_folder->setShortcutContext(Qt::WindowShortcut);
  connect(open_folder, &QAction::triggered, this, [this] { Run([this] { OpenFolderClick(); }); });
  // Memo1's own entries, then opening a folder, which a file dialog cannot choose.
  ui_->Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->Memo1, &QWidget::customContextMenuRequested, this,
          [this, open_folder](const QPoint& at) {
            const std::unique_ptr<QMenu> menu(ui_->Memo1->createStandardContextMenu(at));
            menu->addSeparator();
            menu->addAction(open_folder);
            menu->exec(ui_->Memo1->viewport()->mapToGlobal(at));
          });

  addActions({open, save, clear, open_folder});
}

void TForm1::CreateCommandRunner(std::function<void()> pace) {
  CommandRunner::Steps steps;
  steps.read_as_utf8 = [this](const QString& path) {
    return utf8_question_->ReadAsUtf8(this, application_title_, path);
  };
  steps.loaded = [this](const QString& path, const PackShown* pack) {
    memo1_marks_->Clear();
    session_.Loaded(path, pack);
  };
  steps.records_added = [this] {
    setWindowTitle(
        DecodeCp1250Text(emoconv::StatusText(static_cast<std::size_t>(OutputLines().Count()))));
  };
  steps.checked = [this](emoconv::FindingList findings, std::optional<PackShown> pack) {
    memo1_marks_->Set(std::move(findings));
    if (pack) {
      memo1_marks_->SetWorded(std::move(pack->marks));
      session_.Converted(std::move(*pack));
    }
  };
  steps.ended = [this](bool done, const std::optional<QString>& failure) {
    CommandFinished(done, failure);
  };
  runner_ = std::make_unique<CommandRunner>(*this, *ui_->Memo1, *ui_->Memo2, application_title_,
                                            std::move(steps), std::move(pace));
  connect(runner_.get(), &CommandRunner::PhaseChanged, this, [this](CommandRunner::Phase phase) {
    SetBoxesReadOnly(phase != CommandRunner::Phase::kIdle);
  });
}

void TForm1::Button1Click() {
  StartConversion(OpenDialog1->Execute(this) ? OpenDialog1->FileName : QString());
}

void TForm1::OpenFolderClick() {
  if (folder_dialog_->Execute(this)) StartConversion(folder_dialog_->FileName);
}

void TForm1::Button2Click() {
  if (SaveDialog1->Execute(this)) runner_->Save(SaveDialog1->FileName, OutputListName());
}

void TForm1::ExportClick(const QString& format) {
  ExportSubject subject;
  subject.format = format;
  subject.records = EncodeBoxText(ui_->Memo2->toPlainText(), "\n", OutputListName());
  // The picture of a record is the third of its lines.
  subject.record_folders = OutputLines().ListFoldersOf(2, 3);
  subject.picture_folder = session_.PictureFolder();
  subject.loaded_path = session_.LoadedPath();
  if (session_.Shown()) subject.shown_format = session_.Shown()->format;
  subject.source_of_folder = [this](const QString& folder) { return session_.SourceOf(folder); };
  const QString failure = ExportRecords(this, application_title_, subject, exports_);
  if (!failure.isEmpty()) ShowFailure(failure);
}

void TForm1::Button3Click() {
  InputLines().Clear();
  OutputLines().Clear();
  session_.Clear();
}

void TForm1::OpenFile(const QString& path) {
  Run([this, path] { StartConversion(path); });
}

bool TForm1::Busy() const { return runner_->Busy(); }

void TForm1::CancelCommand() { runner_->Cancel(); }

void TForm1::Run(const std::function<void()>& command) {
  if (Busy()) return;
  try {
    command();
  } catch (const CommandFailure& failure) {
    ShowFailure(failure.message());
  } catch (const std::bad_alloc&) {
    ShowFailure(TextExceedsCapacity());
  }
}

void TForm1::ShowFailure(const QString& message) {
  failures_->ShowFailure(this, application_title_,
                         QString::fromStdString(emoconv::WithFullStop(message.toStdString())));
}

void TForm1::StartConversion(const QString& path) {
  const bool pack = path.isEmpty() ? session_.Shown().has_value()
                                   : emoconv::IsPackPath(QFile::encodeName(path).toStdString());
  if (pack) {
    StartPack(path);
    return;
  }
  ConversionJob job;
  if (path.isEmpty()) job.typed_text = ui_->Memo1->document()->toRawText();
  job.input_list_name = InputListName();
  job.network_value = ui_->Edit1->text();
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  job.network_value_name = QCoreApplication::translate("TForm1", "network value");
  const QString list = path.isEmpty() ? session_.LoadedPath() : path;
  if (!list.isEmpty()) job.image_folder = ListFolder(list);
  runner_->ConvertList(path, std::move(job));
}

void TForm1::StartPack(const QString& path) {
  PackJob job;
  if (path.isEmpty()) {
    const PackShown& shown = *session_.Shown();
    job.path = shown.path;
    job.format = shown.format;
    job.generated = shown.generated;
    job.copy_folder = shown.copy_folder;
    if (ui_->Memo1->document()->isModified()) {
      job.changed_text = ui_->Memo1->document()->toRawText();
    }
  } else {
    job.path = path;
    job.copy_folder = session_.BeginOpening();
  }
  job.input_list_name = InputListName();
  job.network_value = ui_->Edit1->text();
  job.network_value_name = QCoreApplication::translate("TForm1", "network value");
  runner_->ConvertPack(std::move(job), !path.isEmpty());
}

void TForm1::CommandFinished(bool done, const std::optional<QString>& failure) {
  session_.CommandEnded();
  const bool close_now = done && close_when_saved_;
  close_when_saved_ = false;
  emit CommandEnded();
  if (failure) ShowFailure(*failure);
  if (close_now) close();
}

void TForm1::SetBoxesReadOnly(bool read_only) {
  ui_->Memo1->setReadOnly(read_only);
  ui_->Memo2->setReadOnly(read_only);
  ui_->Edit1->setReadOnly(read_only);
}

MemoLines TForm1::InputLines() { return MemoLines(*ui_->Memo1); }

MemoLines TForm1::OutputLines() { return MemoLines(*ui_->Memo2); }

void TForm1::closeEvent(QCloseEvent* event) {
  // A save goes on, and the window closes once the file is saved (a failure is shown, and the
  // window stays). Closing stops any other command; the window does not wait for it.
  if (runner_->Saving()) {
    close_when_saved_ = true;
    event->ignore();
    return;
  }
  CancelCommand();
  QWidget::closeEvent(event);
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
