// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/pack_shown.h"

class QTemporaryDir;

/// What Memo1 shows, and where the pictures of the window's lists are: the file Memo1 was
/// loaded from, the pack it shows (read in its format when Memo1 is converted again), and the
/// window's private folders of copies of packs' pictures, which the records in Memo2 may name
/// until the boxes are cleared or the window goes.
class PackSession {
 public:
  PackSession();
  ~PackSession();
  PackSession(const PackSession&) = delete;
  PackSession& operator=(const PackSession&) = delete;

  /// The file Memo1 was last loaded from (a list or a pack); empty when it holds no loaded list.
  const QString& LoadedPath() const { return loaded_path_; }
  /// The pack that Memo1 shows, if it shows one.
  const std::optional<PackShown>& Shown() const { return shown_; }

  /// Where the pictures that Memo1's lines name are: the shown pack's picture folder, or the
  /// folder of the list Memo1 was loaded from; empty when Memo1 holds no loaded list.
  QString PictureFolder() const;
  /// The picture of line `line` (from 0) of a pack's own file that Memo1 shows: its path, or an
  /// empty text for a line without one; nothing when Memo1 shows no pack's own file.
  std::optional<QString> PackPictureOf(int line) const;

  /// The list or pack whose pictures `folder` holds (a list's folder, a pack's folder or the
  /// window's copies of its pictures); empty when none or more than one were loaded from it.
  QString SourceOf(const QString& folder) const;

  /// Makes the private folder for copies of the pictures of a pack about to be opened, and
  /// gives its path; raises a CommandFailure when it cannot.
  QString BeginOpening();
  /// Memo1 has taken the list loaded from `path` (empty when it converted again what it
  /// showed). `pack`: what the worker made of the pack the command converted, if it did.
  void Loaded(const QString& path, const PackShown* pack);
  /// The pack Memo1 shows has been converted as `pack` says: where its pictures are now, and
  /// which of Memo1's lines name them.
  void Converted(PackShown pack);
  /// Memo1's text has changed: what the pack said of its lines is stale.
  void Memo1Changed();
  /// The command at work has ended: a pack that it did not open leaves no pictures behind.
  void CommandEnded();
  /// The boxes have been emptied: no record names the pictures any more.
  void Clear();

 private:
  /// Notes that `folder` holds the pictures of the list or pack at `source`.
  void NoteSource(const QString& folder, const QString& source);

  QString loaded_path_;
  std::map<QString, QString> source_of_folder_;
  std::optional<PackShown> shown_;
  /// A pack is being opened: the last of `folders_` is its own, until Memo1 shows it.
  bool opening_ = false;
  std::vector<std::unique_ptr<QTemporaryDir>> folders_;
};
