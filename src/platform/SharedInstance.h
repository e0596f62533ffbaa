#pragma once

#include <QtGlobal>

// The process-wide instance of a service, installed once at startup. Classes still
// take what they use in their constructors, so tests build their own instances.
template <class T> class SharedInstance {
public:
  static T &shared() {
    Q_ASSERT_X(instance_ != nullptr, "shared()", "the shared instance was not installed");
    return *instance_;
  }
  static bool hasShared() { return instance_ != nullptr; }
  static void setShared(T *instance) { instance_ = instance; }

private:
  static inline T *instance_ = nullptr;
};
