// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/RunningInstances.h"

#include <set>

// Other instances a test starts; records how each was ended and what was sent.
class FakeRunningInstances : public RunningInstances {
public:
  std::vector<int64_t> otherInstances() const override { return others; }
  bool terminate(int64_t processIdentifier) override {
    terminated.push_back(processIdentifier);
    return refuseToQuit.count(processIdentifier) == 0;
  }
  void forceTerminate(int64_t processIdentifier) override { forced.push_back(processIdentifier); }
  bool serve(Handler requestHandler) override {
    handler = std::move(requestHandler);
    return servable;
  }
  std::optional<Reply> send(const Request &request) override {
    sent.push_back(request);
    return sendReply;
  }

  std::vector<int64_t> others;
  std::set<int64_t> refuseToQuit;
  std::vector<int64_t> terminated;
  std::vector<int64_t> forced;
  Handler handler;
  bool servable = true;
  std::vector<Request> sent;
  std::optional<Reply> sendReply;
};
