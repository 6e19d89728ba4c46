// SPDX-License-Identifier: MIT
#include "ui/command_runner.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <chrono>
#include <new>

#include "ui/command_failure.h"
#include "ui/memo_lines.h"
#include "ui/sliced_append.h"
#include "ui/sliced_copy.h"

namespace {

/// How long one slice of records may take: the window gets its turn between slices.
constexpr std::chrono::milliseconds kSliceBudget(16);
/// How long a command works before its progress shows.
constexpr int kProgressDelayMs = 500;

QString ReadingLabel() {
  return QCoreApplication::translate("CommandRunner", "Reading the list...");
}
QString ConvertingLabel() {
  return QCoreApplication::translate("CommandRunner", "Converting the list...");
}
QString ShowingLabel() {
  return QCoreApplication::translate("CommandRunner", "Showing the list...");
}
QString AddingLabel() {
  return QCoreApplication::translate("CommandRunner", "Adding the records to the output list...");
}
QString SavingLabel() {
  return QCoreApplication::translate("CommandRunner", "Saving the output list...");
}

double MillisecondsSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

CommandRunner::CommandRunner(QWidget& window, QPlainTextEdit& memo1, QPlainTextEdit& memo2,
                             QString title, Steps steps, std::function<void()> pace)
    : QObject(&window),
      window_(window),
      memo1_(memo1),
      memo2_(memo2),
      title_(std::move(title)),
      steps_(std::move(steps)),
      pace_(std::move(pace)) {
  connect(&read_watcher_, &QFutureWatcher<ReadOutcome>::finished, this,
          &CommandRunner::ReadFinished);
  connect(&convert_watcher_, &QFutureWatcher<ConversionOutcome>::finished, this,
          &CommandRunner::ConvertFinished);
  connect(&save_watcher_, &QFutureWatcher<SaveOutcome>::finished, this,
          &CommandRunner::SaveFinished);
  step_timer_.setSingleShot(true);
  step_timer_.setInterval(0);
  connect(&step_timer_, &QTimer::timeout, this, &CommandRunner::Step);
  progress_timer_.setInterval(100);
  connect(&progress_timer_, &QTimer::timeout, this, &CommandRunner::UpdateProgress);
}

CommandRunner::~CommandRunner() {
  // The worker holds copies only, but must not outlive the window's wish that it stop.
  // A finished future whose result was taken is no longer finished to Qt, and waiting for it
  // would never end: only a running worker is waited for.
  if (read_watcher_.isRunning() || convert_watcher_.isRunning()) job_control_->Stop();
  if (read_watcher_.isRunning()) read_watcher_.waitForFinished();
  if (convert_watcher_.isRunning()) convert_watcher_.waitForFinished();
  if (save_watcher_.isRunning()) save_watcher_.waitForFinished();
}

void CommandRunner::ConvertList(const QString& path, ConversionJob job) {
  record_folder_ = job.image_folder;
  job_path_ = path;
  Begin();
  if (path.isEmpty()) {
    StartConverting(std::move(job));
    return;
  }
  job_ = std::move(job);
  SetPhase(Phase::kReading);
  read_watcher_.setFuture(
      QtConcurrent::run([path, control = job_control_] { return RunReadJob(path, *control); }));
}

void CommandRunner::ConvertPack(PackJob job, bool opens) {
  record_folder_ = job.copy_folder;
  job_path_ = opens ? job.path : QString();
  Begin();
  SetPhase(Phase::kConverting);
  convert_watcher_.setFuture(
      QtConcurrent::run([job = std::move(job), control = job_control_]() mutable {
        return RunPackJob(std::move(job), *control);
      }));
}

void CommandRunner::Save(const QString& path, const QString& list_name) {
  // Copied a slice at a time: a copy of a large box at once would freeze the window. Made
  // first, as it may find no memory before anything else has changed.
  copy_ = std::make_unique<SlicedCopy>(*memo2_.document(), pace_);
  Begin();
  save_path_ = path;
  save_list_name_ = list_name;
  SetPhase(Phase::kCopyingMemo2);
  step_timer_.start();
}

void CommandRunner::Cancel() {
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
  End(false);
}

void CommandRunner::Begin() {
  command_timer_.start();
  asked_ms_ = 0;
  shown_permille_ = 0;
  progress_timer_.start();
  job_control_ = std::make_shared<JobControl>();
  job_control_->pace = pace_;
}

void CommandRunner::SetPhase(Phase phase) {
  phase_ = phase;
  emit PhaseChanged(phase);
}

void CommandRunner::ReadFinished() {
  ReadOutcome read = read_watcher_.future().takeResult();
  if (read.stopped || job_control_->Stopped()) {
    End(false);
    return;
  }
  if (read.failure) {
    End(false, read.failure);
    return;
  }
  if (read.utf8) {
    // The user's time to answer is no work of the command's: no progress shows meanwhile.
    progress_timer_.stop();
    QElapsedTimer asking;
    asking.start();
    job_.file_is_utf8 = steps_.read_as_utf8(job_path_);
    asked_ms_ += MillisecondsSince(asking);
    progress_timer_.start();
  }
  job_.file = std::move(read.bytes);
  StartConverting(std::move(job_));
}

void CommandRunner::StartConverting(ConversionJob job) {
  SetPhase(Phase::kConverting);
  convert_watcher_.setFuture(
      QtConcurrent::run([job = std::move(job), control = job_control_]() mutable {
        return RunConversionJob(std::move(job), *control);
      }));
}

void CommandRunner::ConvertFinished() {
  outcome_ = convert_watcher_.future().takeResult();
  if (outcome_.stopped || job_control_->Stopped()) {
    End(false);
    return;
  }
  if (outcome_.pack) record_folder_ = outcome_.pack->picture_folder;
  if (outcome_.loaded_text) {
    SetPhase(Phase::kFillingMemo1);
    new_memo1_ = MemoLines(memo1_).NewDocument();
    append_ = std::make_unique<SlicedAppend>(*new_memo1_, std::move(*outcome_.loaded_text),
                                             QTextCharFormat(), pace_);
  } else {
    SetPhase(Phase::kAppendingRecords);
  }
  step_timer_.start();
}

void CommandRunner::StartSaving() {
  SaveJob job;
  job.path = save_path_;
  job.list_name = save_list_name_;
  job.text = std::move(*copy_).Take();
  copy_.reset();
  SetPhase(Phase::kSaving);
  save_watcher_.setFuture(
      QtConcurrent::run([job = std::move(job), control = job_control_]() mutable {
        return RunSaveJob(std::move(job), *control);
      }));
}

void CommandRunner::SaveFinished() {
  const SaveOutcome outcome = save_watcher_.future().takeResult();
  End(!outcome.failure && !outcome.stopped, outcome.failure);
}

void CommandRunner::Step() {
  bool marked = false;
  try {
    switch (phase_) {
      case Phase::kIdle:
      case Phase::kReading:
      case Phase::kConverting:
      case Phase::kSaving:
        return;
      case Phase::kFillingMemo1:
        if (!append_->AppendSlice(kSliceBudget)) break;
        append_.reset();
        MemoLines(memo1_).SetDocument(std::move(new_memo1_));
        steps_.loaded(job_path_, outcome_.pack ? &*outcome_.pack : nullptr);
        SetPhase(Phase::kAppendingRecords);
        break;
      case Phase::kAppendingRecords:
        if (outcome_.failure) {
          End(false, outcome_.failure);
          return;
        }
        if (!append_) {
          append_ = std::make_unique<SlicedAppend>(*memo2_.document(), std::move(*outcome_.records),
                                                   ListFolderFormat(record_folder_), pace_);
        }
        if (append_->AppendSlice(kSliceBudget)) {
          append_.reset();
          steps_.records_added();
          SetPhase(Phase::kMarking);
        }
        memo2_.moveCursor(QTextCursor::End);
        memo2_.verticalScrollBar()->setValue(memo2_.verticalScrollBar()->maximum());
        break;
      case Phase::kMarking:
        steps_.checked(std::move(outcome_.findings), std::move(outcome_.pack));
        marked = true;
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
    End(false, TextExceedsCapacity());
    return;
  }
  if (marked) {
    End(true);
    return;
  }
  step_timer_.start();
}

void CommandRunner::End(bool done, std::optional<QString> failure) {
  step_timer_.stop();
  progress_timer_.stop();
  append_.reset();
  copy_.reset();
  new_memo1_.reset();
  outcome_ = ConversionOutcome();
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  SetPhase(Phase::kIdle);
  steps_.ended(done, failure);
}

void CommandRunner::UpdateProgress() {
  if (phase_ == Phase::kIdle) return;
  if (!progress_) {
    if (MillisecondsSince(command_timer_) - asked_ms_ < kProgressDelayMs) return;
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

QProgressDialog* CommandRunner::MakeProgressDialog() {
  auto* progress = new QProgressDialog(&window_);
  progress->setWindowTitle(title_);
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
  connect(progress, &QProgressDialog::canceled, this, &CommandRunner::Cancel);
  progress->show();
  return progress;
}

int CommandRunner::CommandPermille() const {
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
