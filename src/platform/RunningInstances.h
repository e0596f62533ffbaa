// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The copies of this application that the same user runs, and the private channel
// through which a later invocation speaks to the running one (the command line, the
// desktop entry's actions, a newer copy taking over).
class RunningInstances {
public:
  // One request: a verb ("quit", "reopen", "perform") and its arguments.
  struct Request {
    QString verb;
    QStringList arguments;
    bool operator==(const Request &) const = default;
  };
  struct Reply {
    bool ok = true;
    QString error; // what the user reads when !ok
    bool operator==(const Reply &) const = default;
  };
  // Answers one request, on the main thread.
  using Handler = std::function<Reply(const Request &)>;

  virtual ~RunningInstances() = default;
  // This user's other running instances (process ids), each verified to be this
  // application run by this user.
  virtual std::vector<int64_t> otherInstances() const = 0;
  // Asks the instance to quit; true once it has ended.
  virtual bool terminate(int64_t processIdentifier) = 0;
  // Ends the instance by signal, only if it still is this user's instance.
  virtual void forceTerminate(int64_t processIdentifier) = 0;
  // Makes this process the running instance and answers later invocations through
  // `handler`. A "quit" request ends the process after replying and never reaches
  // the handler. False when the place could not be taken.
  virtual bool serve(Handler handler) = 0;
  // Sends one request to the running instance and waits for its reply; none when no
  // instance runs or it did not answer.
  virtual std::optional<Reply> send(const Request &request) = 0;
};
