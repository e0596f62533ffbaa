#include "WindowRender.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "settings/Settings.h"
#include "windows/SettingsView.h"
#include "windows/SettingsWindowController.h"
#include "windows/StyledWindow.h"
#include "windows/WindowStyle.h"

#include <gtest/gtest.h>

namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
  SettingsWindowTest() { fake.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1); }
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.desktop, hotKeys};
};

TEST_F(SettingsWindowTest, RendersEveryTab) {
  SettingsWindowController controller(fake.desktop, settings);
  controller.show();
  for (auto [paletteName, palette] : {std::pair{"light", WindowStyle::lightPalette()},
                                      std::pair{"dark", WindowStyle::darkPalette()}}) {
    controller.window()->setPalette(palette);
    for (SettingsView::Tab tab : SettingsView::allTabs) {
      controller.view()->setTab(tab);
      for (qreal scale : {1.0, 2.0}) {
        WindowRender::save(WindowRender::render(*controller.window(), scale),
                           QString("settings-%1-%2@%3x").arg(SettingsView::rawValue(tab).toLower().remove(' '),
                                                             paletteName).arg(scale));
      }
    }
  }
}

} // namespace
