// SPDX-License-Identifier: MIT
#include "ui/unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QMimeData>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"
#include "ui/application_title.h"
#include "ui/command_failure.h"
#include "ui/line_marks.h"
#include "ui/list_export.h"
#include "ui/list_file.h"
#include "ui/memo_lines.h"
#include "ui/picture_tooltip.h"
#include "ui/sliced_append.h"
#include "ui/text_codec.h"
#include "ui_unit1.h"

TForm1* Form1 = nullptr;

namespace {

/// How long one slice of records may take: the window gets its turn between slices.
constexpr std::chrono::milliseconds kSliceBudget(16);
/// How long a command works before its progress shows.
constexpr int kProgressDelayMs = 500;

/// The local file that a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl& url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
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
      application_title_(ApplicationTitleFor(QCoreApplication::applicationFilePath())) {
  ui_->setupUi(this);
  SetFormFont();
  move(169, 109);
  setWindowIcon(QIcon(QStringLiteral(":/mainicon.xpm")));
  CreateActions();

  // A file dropped anywhere on the window opens, also over the text boxes, which would
  // otherwise take the file's address as text.
  setAcceptDrops(true);
  ui_->Memo1->viewport()->installEventFilter(this);
  ui_->Memo2->viewport()->installEventFilter(this);
  memo1_marks_ = new LineMarks(*ui_->Memo1);
  // After the marks, so that a line's picture tooltip is asked first and shows its marks too.
  new PictureTooltip(*ui_->Memo1, PictureTooltip::Lines::kDefinitions, memo1_marks_,
                     [this] { return PictureFolder(); });
  new PictureTooltip(*ui_->Memo2, PictureTooltip::Lines::kRecords, nullptr,
                     [this] { return PictureFolder(); });
  AddExportMenu(*ui_->Memo2,
                [this](const QString& format) { Run([this, format] { ExportClick(format); }); });

  connect(&read_watcher_, &QFutureWatcher<ReadOutcome>::finished, this, &TForm1::ReadFinished);
  connect(&convert_watcher_, &QFutureWatcher<ConversionOutcome>::finished, this,
          &TForm1::ConvertFinished);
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
  if (read_watcher_.isRunning() || convert_watcher_.isRunning()) job_control_->Stop();
  if (read_watcher_.isRunning()) read_watcher_.waitForFinished();
  if (convert_watcher_.isRunning()) convert_watcher_.waitForFinished();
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
  if (SaveDialog1->Execute(this)) OutputLines().SaveToFile(SaveDialog1->FileName);
}

void TForm1::ExportClick(const QString& format) {
  const QString failure = ExportRecords(this, application_title_, format, OutputLines().Bytes("\n"),
                                        PictureFolder(), loaded_list_path_, exports_);
  if (!failure.isEmpty()) ShowFailure(failure);
}

void TForm1::Button3Click() {
  InputLines().Clear();
  OutputLines().Clear();
  loaded_list_path_.clear();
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
      // The worker's end ends the command once it has stopped.
      job_control_->Stop();
      return;
    case Phase::kFillingMemo1:
      break;  // Memo1 gets the list only once all of it is in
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

void TForm1::StartConversion(const QString& path) {
  job_ = ConversionJob();
  if (path.isEmpty()) job_.typed_text = ui_->Memo1->document()->toRawText();
  job_.input_list_name = InputListName();
  job_.network_value = ui_->Edit1->text();
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  job_.network_value_name = QCoreApplication::translate("TForm1", "network value");
  const QString list = path.isEmpty() ? loaded_list_path_ : path;
  if (!list.isEmpty()) job_.image_folder = ListFolder(list);

  job_path_ = path;
  times_ = CommandTimes();
  command_timer_.start();
  SetBoxesReadOnly(true);
  progress_timer_.start();
  job_control_ = std::make_shared<JobControl>();
  if (path.isEmpty()) {
    StartConverting(std::move(job_));
    return;
  }
  phase_ = Phase::kReading;
  read_watcher_.setFuture(
      QtConcurrent::run([path, control = job_control_] { return RunReadJob(path, *control); }));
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
  if (outcome_.stopped || job_control_->Stopped()) {
    EndCommand();
    return;
  }
  if (outcome_.loaded_text) {
    phase_ = Phase::kFillingMemo1;
    new_memo1_ = InputLines().NewDocument();
    append_ = std::make_unique<SlicedAppend>(*new_memo1_, std::move(*outcome_.loaded_text));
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
        return;
      case Phase::kFillingMemo1:
        if (!append_->AppendSlice(kSliceBudget)) break;
        append_.reset();
        InputLines().SetDocument(std::move(new_memo1_));
        memo1_marks_->Clear();
        loaded_list_path_ = job_path_;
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
              std::make_unique<SlicedAppend>(*ui_->Memo2->document(), std::move(*outcome_.records));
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
  if (!progress_) {
    if (MillisecondsSince(command_timer_) - times_.question < kProgressDelayMs) return;
    progress_ = new QProgressDialog(this);
    progress_->setWindowTitle(application_title_);
    // Not modal: the window stays movable and its close button works.
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    progress_->setRange(0, 1000);
    connect(progress_, &QProgressDialog::canceled, this, &TForm1::CancelCommand);
    progress_->show();
  }
  QString step;
  int permille = 1000;
  switch (phase_) {
    case Phase::kIdle:
      return;
    case Phase::kReading:
    case Phase::kConverting:
      step = job_control_->step() == JobControl::Step::kReading
                 ? QCoreApplication::translate("TForm1", "Reading the list...")
                 : QCoreApplication::translate("TForm1", "Converting the list...");
      permille = job_control_->permille();
      break;
    case Phase::kFillingMemo1:
      step = QCoreApplication::translate("TForm1", "Showing the list...");
      permille = append_ ? static_cast<int>(append_->Done() * 1000) : 1000;
      break;
    case Phase::kAppendingRecords:
    case Phase::kMarking:
      step = QCoreApplication::translate("TForm1", "Adding the records to the output list...");
      permille = append_ ? static_cast<int>(append_->Done() * 1000) : 1000;
      break;
  }
  progress_->setLabelText(step);
  progress_->setValue(permille);
}

void TForm1::SetBoxesReadOnly(bool read_only) {
  ui_->Memo1->setReadOnly(read_only);
  ui_->Memo2->setReadOnly(read_only);
  ui_->Edit1->setReadOnly(read_only);
}

QString TForm1::PictureFolder() const {
  return loaded_list_path_.isEmpty() ? QString() : ListFolder(loaded_list_path_);
}

MemoLines TForm1::InputLines() { return MemoLines(*ui_->Memo1, InputListName()); }

MemoLines TForm1::OutputLines() {
  //: Fills %2 in "Line %1 of the %2 holds ..." (context TextCodec), in the form
  //: that follows "of".
  return MemoLines(*ui_->Memo2, QCoreApplication::translate("TForm1", "output list"));
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing stops the command at work; the window does not wait for it.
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
