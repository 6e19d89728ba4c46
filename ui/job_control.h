// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>

/// How far the worker got, and the window's wish that it stop; shared between the two threads.
class JobControl {
 public:
  enum class Step { kReading, kConverting, kSaving };

  void Stop() { stop_.store(true, std::memory_order_relaxed); }
  bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

  /// Starts a step of the worker's work. Only the worker calls this, BeginPart and SetProgress.
  void SetStep(Step step) {
    step_.store(step, std::memory_order_relaxed);
    BeginPart(0, 1000);
  }
  Step step() const { return step_.load(std::memory_order_relaxed); }

  /// Starts the part of the step that takes it from `from` to `to` (in thousandths).
  void BeginPart(int from, int to) {
    part_from_ = from;
    part_to_ = to;
    permille_.store(from, std::memory_order_relaxed);
  }
  /// How far the current part is: `done` of `total`.
  void SetProgress(std::size_t done, std::size_t total) {
    const auto span = static_cast<std::size_t>(part_to_ - part_from_);
    const std::size_t part = total == 0 ? span : std::min(done, total) * span / total;
    permille_.store(part_from_ + static_cast<int>(part), std::memory_order_relaxed);
  }
  /// The current step's progress, from 0 to 1000.
  int permille() const { return permille_.load(std::memory_order_relaxed); }

  /// Called after each piece of work, on the thread that did it; tests slow the work down
  /// with it. Set before the work starts.
  std::function<void()> pace;

 private:
  std::atomic<bool> stop_{false};
  std::atomic<Step> step_{Step::kReading};
  std::atomic<int> permille_{0};
  int part_from_ = 0;
  int part_to_ = 1000;
};
