#pragma once

#include <QObject>

struct Desktop;
class Settings;
class HotKeyManager;

// Brings the application up: registers the stored shortcuts and keeps what failed.
class AppDelegate : public QObject {
  Q_OBJECT

public:
  AppDelegate(Desktop &desktop, Settings &settings, HotKeyManager &hotKeys);
  void applicationDidFinishLaunching();

private:
  Desktop &desktop_;
  Settings &settings_;
  HotKeyManager &hotKeys_;
};
