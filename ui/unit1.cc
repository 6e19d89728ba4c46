// SPDX-License-Identifier: MIT
#include "ui/unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeySequence>
#include <QMimeData>
#include <QMoveEvent>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"
#include "packs/pipeline/open_pack.h"
#include "ui/application_title.h"
#include "ui/command_failure.h"
#include "ui/line_marks.h"
#include "ui/list_export.h"
#include "ui/list_file.h"
#include "ui/memo_lines.h"
#include "ui/picture_tooltip.h"
#include "ui/screen_placement.h"
#include "ui/sliced_append.h"
#include "ui/sliced_copy.h"
#include "ui/text_codec.h"
#include "ui_unit1.h"

TForm1* Form1 = nullptr;

namespace {

/// How long one slice of records may take: the window gets its turn between slices.
constexpr std::chrono::milliseconds kSliceBudget(16);
/// How long a command works before its progress shows.
constexpr int kProgressDelayMs = 500;
/// The smallest the window is made to fit a screen: the boxes still show a few lines.
constexpr QSize kSmallestSize(400, 240);

/// The local file that a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl& url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString ReadingLabel() { return QCoreApplication::translate("TForm1", "Reading the list..."); }
QString ConvertingLabel() {
  return QCoreApplication::translate("TForm1", "Converting the list...");
}
QString ShowingLabel() { return QCoreApplication::translate("TForm1", "Showing the list..."); }
QString AddingLabel() {
  return QCoreApplication::translate("TForm1", "Adding the records to the output list...");
}
QString SavingLabel() { return QCoreApplication::translate("TForm1", "Saving the output list..."); }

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

double MillisecondsSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

TForm1::TForm1(WindowSeams seams, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      OpenDialog1(std::move(seams.open_dialog)),
      SaveDialog1(std::move(seams.save_dialog)),
      failures_(std::move(seams.failures)),
      utf8_question_(std::move(seams.utf8_question)),
      exports_(std::move(seams.exports)),
      pace_(std::move(seams.pace)),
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

  // A file dropped anywhere on the window opens, also over the text boxes, which would
  // otherwise take the file's address as text.
  setAcceptDrops(true);
  ui_->Memo1->viewport()->installEventFilter(this);
  ui_->Memo2->viewport()->installEventFilter(this);
  memo1_marks_ = new LineMarks(*ui_->Memo1);
  // After the marks, so that a line's picture tooltip is asked first and shows its marks too.
  auto* memo1_pictures =
      new PictureTooltip(*ui_->Memo1, PictureTooltip::Lines::kDefinitions, memo1_marks_,
                         [this](int) { return PictureFolder(); });
  memo1_pictures->SetPictureOf([this](int line) { return PackPictureOf(line); });
  // What the pack said of Memo1's lines is stale once they change.
  connect(ui_->Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (pack_) pack_->line_pictures.clear();
  });
  // Each record looks in the folder of the list it came from.
  new PictureTooltip(*ui_->Memo2, PictureTooltip::Lines::kRecords, nullptr,
                     [this](int line) { return MemoLines(*ui_->Memo2).ListFolderOf(line); });
  AddExportMenu(*ui_->Memo2,
                [this](const QString& format) { Run([this, format] { ExportClick(format); }); });

  connect(&read_watcher_, &QFutureWatcher<ReadOutcome>::finished, this, &TForm1::ReadFinished);
  connect(&convert_watcher_, &QFutureWatcher<ConversionOutcome>::finished, this,
          &TForm1::ConvertFinished);
  connect(&save_watcher_, &QFutureWatcher<SaveOutcome>::finished, this, &TForm1::SaveFinished);
  step_timer_.setSingleShot(true);
  step_timer_.setInterval(0);
  connect(&step_timer_, &QTimer::timeout, this, &TForm1::Step);
  progress_timer_.setInterval(100);
  connect(&progress_timer_, &QTimer::timeout, this, &TForm1::UpdateProgress);
}

TForm1::~TForm1() {
  // The worker holds copies only, but must not outlive the window's wish that it stop.
  // A finished future whose result was taken is no longer finished to Qt, and waiting for it
  // would never end: only a running worker is waited for.
  // A save goes on to its end: the user asked for the file.
  if (read_watcher_.isRunning() || convert_watcher_.isRunning()) job_control_->Stop();
  if (read_watcher_.isRunning()) read_watcher_.waitForFinished();
  if (convert_watcher_.isRunning()) convert_watcher_.waitForFinished();
  if (save_watcher_.isRunning()) save_watcher_.waitForFinished();
}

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

  addActions({open, save, clear});
}

void TForm1::Button1Click() {
  StartConversion(OpenDialog1->Execute(this) ? OpenDialog1->FileName : QString());
}

void TForm1::Button2Click() {
  if (SaveDialog1->Execute(this)) StartSave(SaveDialog1->FileName);
}

void TForm1::ExportClick(const QString& format) {
  const std::string records = EncodeBoxText(ui_->Memo2->toPlainText(), "\n", OutputListName());
  // The picture of a record is the third of its lines.
  const std::vector<QString> record_folders = OutputLines().ListFoldersOf(2, 3);
  const QString failure = ExportRecords(this, application_title_, format, records,
                                        record_folders, PictureFolder(), loaded_list_path_,
                                        exports_);
  if (!failure.isEmpty()) ShowFailure(failure);
}

void TForm1::Button3Click() {
  InputLines().Clear();
  OutputLines().Clear();
  loaded_list_path_.clear();
  pack_.reset();
  // No record names their pictures any more.
  pack_folders_.clear();
}

void TForm1::OpenFile(const QString& path) {
  Run([this, path] { StartConversion(path); });
}

void TForm1::CancelCommand() {
  switch (phase_) {
    case Phase::kIdle:
    case Phase::kMarking:  // the records are in and the title says so: too late
      return;
    case Phase::kReading:
    case Phase::kConverting:
    case Phase::kSaving:
      // The worker's end ends the command once it has stopped.
      job_control_->Stop();
      return;
    case Phase::kFillingMemo1:
    case Phase::kCopyingMemo2:
      break;  // Memo1 gets the list only once all of it is in; the copy is dropped
    case Phase::kAppendingRecords:
      if (append_) append_->TakeBack();
      break;
  }
  EndCommand();
}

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

void TForm1::BeginCommand() {
  times_ = CommandTimes();
  command_timer_.start();
  SetBoxesReadOnly(true);
  shown_permille_ = 0;
  progress_timer_.start();
  job_control_ = std::make_shared<JobControl>();
  job_control_->pace = pace_;
}

void TForm1::StartSave(const QString& path) {
  // Copied a slice at a time: a copy of a large box at once would freeze the window. Made
  // first, as it may find no memory before anything else has changed.
  copy_ = std::make_unique<SlicedCopy>(*ui_->Memo2->document(), pace_);
  BeginCommand();
  save_path_ = path;
  phase_ = Phase::kCopyingMemo2;
  step_timer_.start();
}

void TForm1::StartSaving() {
  SaveJob job;
  job.path = save_path_;
  job.list_name = OutputListName();
  job.text = std::move(*copy_).Take();
  copy_.reset();
  phase_ = Phase::kSaving;
  save_watcher_.setFuture(
      QtConcurrent::run([job = std::move(job), control = job_control_]() mutable {
        return RunSaveJob(std::move(job), *control);
      }));
}

void TForm1::SaveFinished() {
  const SaveOutcome outcome = save_watcher_.future().takeResult();
  const bool close = close_when_saved_ && !outcome.failure && !outcome.stopped;
  close_when_saved_ = false;
  EndCommand();
  if (outcome.failure) ShowFailure(*outcome.failure);
  if (close) this->close();
}

void TForm1::StartConversion(const QString& path) {
  const bool pack = path.isEmpty() ? pack_.has_value()
                                   : emoconv::IsPackPath(QFile::encodeName(path).toStdString());
  if (pack) {
    StartPack(path);
    return;
  }
  job_ = ConversionJob();
  if (path.isEmpty()) job_.typed_text = ui_->Memo1->document()->toRawText();
  job_.input_list_name = InputListName();
  job_.network_value = ui_->Edit1->text();
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  job_.network_value_name = QCoreApplication::translate("TForm1", "network value");
  const QString list = path.isEmpty() ? loaded_list_path_ : path;
  if (!list.isEmpty()) job_.image_folder = ListFolder(list);
  record_folder_ = job_.image_folder;

  job_path_ = path;
  BeginCommand();
  if (path.isEmpty()) {
    StartConverting(std::move(job_));
    return;
  }
  phase_ = Phase::kReading;
  read_watcher_.setFuture(
      QtConcurrent::run([path, control = job_control_] { return RunReadJob(path, *control); }));
}

void TForm1::StartPack(const QString& path) {
  PackJob job;
  opening_pack_.reset();
  if (path.isEmpty()) {
    job.path = pack_->path;
    job.format = pack_->format;
    job.generated = pack_->generated;
    job.picture_folder = pack_->copy_folder;
    if (ui_->Memo1->document()->isModified()) {
      job.changed_text = ui_->Memo1->document()->toRawText();
    }
  } else {
    // Private to the user: the pictures come from strangers, and the folder from nobody else.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                  QStringLiteral("/emoconv-pack-XXXXXX"));
    if (!folder->isValid()) {
      throw CommandFailure(
          QCoreApplication::translate("TForm1",
                                      "Cannot make a folder for the pack's pictures: %1")
              .arg(folder->errorString()));
    }
    job.path = path;
    job.picture_folder = folder->path();
    pack_folders_.push_back(std::move(folder));
    opening_pack_ = ShownPackState{path, {}, false, job.picture_folder, job.picture_folder, {}};
  }
  job.input_list_name = InputListName();
  job.network_value = ui_->Edit1->text();
  job.network_value_name = QCoreApplication::translate("TForm1", "network value");
  record_folder_ = job.picture_folder;

  job_path_ = path;
  BeginCommand();
  phase_ = Phase::kConverting;
  convert_watcher_.setFuture(
      QtConcurrent::run([job = std::move(job), control = job_control_]() mutable {
        return RunPackJob(std::move(job), *control);
      }));
}

std::optional<QString> TForm1::PackPictureOf(int line) const {
  if (!pack_ || pack_->generated) return std::nullopt;
  const auto& pictures = pack_->line_pictures;
  const auto found = std::lower_bound(pictures.begin(), pictures.end(), line,
                                      [](const auto& entry, int at) { return entry.first < at; });
  if (found == pictures.end() || found->first != line) return QString();
  return QDir(pack_->picture_folder).filePath(found->second);
}

void TForm1::ReadFinished() {
  ReadOutcome read = read_watcher_.future().takeResult();
  times_.read = read.ms;
  if (read.stopped || job_control_->Stopped()) {
    EndCommand();
    return;
  }
  if (read.failure) {
    EndCommand();
    ShowFailure(*read.failure);
    return;
  }
  if (read.utf8) {
    // The user's time to answer is no work of the command's: no progress shows meanwhile.
    progress_timer_.stop();
    QElapsedTimer asking;
    asking.start();
    job_.file_is_utf8 = utf8_question_->ReadAsUtf8(this, application_title_, job_path_);
    times_.question = MillisecondsSince(asking);
    progress_timer_.start();
  }
  job_.file = std::move(read.bytes);
  StartConverting(std::move(job_));
}

void TForm1::StartConverting(ConversionJob job) {
  phase_ = Phase::kConverting;
  convert_watcher_.setFuture(
      QtConcurrent::run([job = std::move(job), control = job_control_]() mutable {
        return RunConversionJob(std::move(job), *control);
      }));
}

void TForm1::ConvertFinished() {
  outcome_ = convert_watcher_.future().takeResult();
  times_.read += outcome_.decode_ms;
  times_.convert = outcome_.convert_ms;
  if (outcome_.stopped || job_control_->Stopped() || outcome_.failure) {
    // A pack that did not open leaves no pictures behind.
    if (opening_pack_) {
      pack_folders_.pop_back();
      opening_pack_.reset();
    }
  }
  if (outcome_.stopped || job_control_->Stopped()) {
    EndCommand();
    return;
  }
  if (outcome_.pack) record_folder_ = outcome_.pack->picture_folder;
  if (outcome_.loaded_text) {
    phase_ = Phase::kFillingMemo1;
    new_memo1_ = InputLines().NewDocument();
    append_ = std::make_unique<SlicedAppend>(*new_memo1_, std::move(*outcome_.loaded_text),
                                             QTextCharFormat(), pace_);
  } else {
    phase_ = Phase::kAppendingRecords;
  }
  step_timer_.start();
}

void TForm1::Step() {
  QElapsedTimer timer;
  timer.start();
  const Phase phase = phase_;
  try {
    switch (phase) {
      case Phase::kIdle:
      case Phase::kReading:
      case Phase::kConverting:
      case Phase::kSaving:
        return;
      case Phase::kFillingMemo1:
        if (!append_->AppendSlice(kSliceBudget)) break;
        append_.reset();
        InputLines().SetDocument(std::move(new_memo1_));
        memo1_marks_->Clear();
        loaded_list_path_ = job_path_;
        pack_.reset();
        if (opening_pack_ && outcome_.pack) {
          pack_ = std::move(opening_pack_);
          pack_->picture_folder = outcome_.pack->picture_folder;
          pack_->format = outcome_.pack->format;
          pack_->generated = outcome_.pack->generated;
        }
        opening_pack_.reset();
        phase_ = Phase::kAppendingRecords;
        break;
      case Phase::kAppendingRecords:
        if (outcome_.failure) {
          const QString failure = *outcome_.failure;
          EndCommand();
          ShowFailure(failure);
          return;
        }
        if (!append_) {
          append_ =
              std::make_unique<SlicedAppend>(*ui_->Memo2->document(), std::move(*outcome_.records),
                                             ListFolderFormat(record_folder_), pace_);
        }
        if (append_->AppendSlice(kSliceBudget)) {
          append_.reset();
          setWindowTitle(DecodeCp1250Text(
              emoconv::StatusText(static_cast<std::size_t>(OutputLines().Count()))));
          phase_ = Phase::kMarking;
        }
        ui_->Memo2->moveCursor(QTextCursor::End);
        ui_->Memo2->verticalScrollBar()->setValue(ui_->Memo2->verticalScrollBar()->maximum());
        break;
      case Phase::kMarking:
        memo1_marks_->Set(std::move(outcome_.findings));
        if (outcome_.pack) {
          memo1_marks_->SetWorded(std::move(outcome_.pack->marks));
          if (pack_) {
            pack_->line_pictures = std::move(outcome_.pack->line_pictures);
            pack_->picture_folder = outcome_.pack->picture_folder;
          }
        }
        break;
      case Phase::kCopyingMemo2:
        if (copy_->CopySlice(kSliceBudget)) {
          StartSaving();
          return;
        }
        break;
    }
  } catch (const std::bad_alloc&) {
    // What is in stays, as after any failure; the title keeps its text.
    EndCommand();
    ShowFailure(TextExceedsCapacity());
    return;
  }
  const double ms = MillisecondsSince(timer);
  switch (phase) {
    case Phase::kFillingMemo1:
      times_.show_list += ms;
      break;
    case Phase::kAppendingRecords:
      times_.records += ms;
      break;
    case Phase::kCopyingMemo2:
      break;
    default:
      times_.marks += ms;
      EndCommand();
      return;
  }
  step_timer_.start();
}

void TForm1::EndCommand() {
  phase_ = Phase::kIdle;
  step_timer_.stop();
  progress_timer_.stop();
  append_.reset();
  copy_.reset();
  close_when_saved_ = false;
  new_memo1_.reset();
  outcome_ = ConversionOutcome();
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  SetBoxesReadOnly(false);
  times_.total = MillisecondsSince(command_timer_);
  emit CommandEnded();
}

void TForm1::UpdateProgress() {
  if (phase_ == Phase::kIdle) return;
  if (!progress_) {
    if (MillisecondsSince(command_timer_) - times_.question < kProgressDelayMs) return;
    progress_ = MakeProgressDialog();
  }
  QString step;
  switch (phase_) {
    case Phase::kIdle:
      return;
    case Phase::kReading:
      step = ReadingLabel();
      break;
    case Phase::kConverting:
      step = ConvertingLabel();
      break;
    case Phase::kFillingMemo1:
      step = ShowingLabel();
      break;
    case Phase::kAppendingRecords:
    case Phase::kMarking:
      step = AddingLabel();
      break;
    case Phase::kCopyingMemo2:
    case Phase::kSaving:
      step = SavingLabel();
      break;
  }
  // One bar for the whole command, which never goes back.
  shown_permille_ = std::max(shown_permille_, CommandPermille());
  progress_->setLabelText(step);
  progress_->setValue(shown_permille_);
}

QProgressDialog* TForm1::MakeProgressDialog() {
  auto* progress = new QProgressDialog(this);
  progress->setWindowTitle(application_title_);
  // Not modal: the window stays movable and its close button works.
  progress->setWindowModality(Qt::NonModal);
  progress->setAutoReset(false);
  progress->setAutoClose(false);
  progress->setMinimumDuration(0);
  progress->setRange(0, 1000);
  // Its size fits every step's text and stays, so that Cancel does not move under the pointer.
  QSize size = progress->sizeHint();
  for (const QString& label :
       {ReadingLabel(), ConvertingLabel(), ShowingLabel(), AddingLabel(), SavingLabel()}) {
    progress->setLabelText(label);
    size = size.expandedTo(progress->sizeHint());
  }
  progress->setFixedSize(size);
  connect(progress, &QProgressDialog::canceled, this, &TForm1::CancelCommand);
  progress->show();
  return progress;
}

int TForm1::CommandPermille() const {
  // The phases' shares of the bar, about as they share the time of a long list.
  struct Span {
    int from;
    int to;
    int done;  ///< how far the phase is, in thousandths
  };
  const bool loads = !job_path_.isEmpty();
  const auto appended = [this] { return append_ ? static_cast<int>(append_->Done() * 1000) : 0; };
  const auto worker = [this](JobControl::Step step) {
    return job_control_->step() == step ? job_control_->permille() : 0;
  };
  Span span{0, 1000, 0};
  switch (phase_) {
    case Phase::kIdle:
      return 0;
    case Phase::kReading:
      span = {0, 50, worker(JobControl::Step::kReading)};
      break;
    case Phase::kConverting:
      span = {loads ? 50 : 0, loads ? 800 : 850, worker(JobControl::Step::kConverting)};
      break;
    case Phase::kFillingMemo1:
      span = {800, 880, appended()};
      break;
    case Phase::kAppendingRecords:
      span = {loads ? 880 : 850, 1000, appended()};
      break;
    case Phase::kMarking:
      return 1000;
    case Phase::kCopyingMemo2:
      span = {0, 300, copy_ ? static_cast<int>(copy_->Done() * 1000) : 0};
      break;
    case Phase::kSaving:
      span = {300, 1000, worker(JobControl::Step::kSaving)};
      break;
  }
  return span.from + (span.to - span.from) * span.done / 1000;
}

void TForm1::SetBoxesReadOnly(bool read_only) {
  ui_->Memo1->setReadOnly(read_only);
  ui_->Memo2->setReadOnly(read_only);
  ui_->Edit1->setReadOnly(read_only);
}

QString TForm1::PictureFolder() const {
  if (pack_) return pack_->picture_folder;
  return loaded_list_path_.isEmpty() ? QString() : ListFolder(loaded_list_path_);
}

MemoLines TForm1::InputLines() { return MemoLines(*ui_->Memo1); }

MemoLines TForm1::OutputLines() { return MemoLines(*ui_->Memo2); }

void TForm1::closeEvent(QCloseEvent* event) {
  // A save goes on, and the window closes once the file is saved (a failure is shown, and the
  // window stays). Closing stops any other command; the window does not wait for it.
  if (phase_ == Phase::kCopyingMemo2 || phase_ == Phase::kSaving) {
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
