// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/RunningInstances.h"

#include <memory>

class QLocalServer;
class QLocalSocket;
class InstanceFrameReader;

// This user's instances, found through a lock file in a private runtime folder: the
// running instance holds the lock and listens on a socket beside it (mode 0600, the
// peer's user checked on both ends). Only a process verified to be this user's copy
// of the program is ever signalled.
class LinuxRunningInstances : public RunningInstances {
public:
  // `folder`: the private folder for the lock and the socket; `executableName`: the
  // program file name an instance must have; `quitApplication`: ends this process
  // when a newer instance asks.
  LinuxRunningInstances(QString folder, QString executableName, std::function<void()> quitApplication);
  ~LinuxRunningInstances() override;

  // $XDG_RUNTIME_DIR/vistel.
  static QString defaultFolder();

  std::vector<int64_t> otherInstances() const override;
  bool terminate(int64_t processIdentifier) override;
  void forceTerminate(int64_t processIdentifier) override;
  bool serve(Handler handler) override;
  std::optional<Reply> send(const Request &request) override;

  QString socketPath() const;
  QString lockPath() const;

private:
  bool preparePrivateFolder() const;
  bool takeLock();
  void answer(QLocalSocket *socket, InstanceFrameReader &reader);

  QString folder_;
  QString executableName_;
  std::function<void()> quitApplication_;
  Handler handler_;
  int lockDescriptor_ = -1;
  std::unique_ptr<QLocalServer> server_;
};
