#include "platform/Desktop.h"

#include "platform/Applications.h"
#include "platform/Clipboard.h"
#include "platform/EventMonitor.h"
#include "platform/HotKeyService.h"
#include "platform/ImageEncoder.h"
#include "platform/LoginItemService.h"
#include "platform/MainQueue.h"
#include "platform/Pointer.h"
#include "platform/PreferencesStore.h"
#include "platform/RunningInstances.h"
#include "platform/ScreenCapturePermission.h"
#include "platform/ScreenCaptureService.h"
#include "platform/Screens.h"
#include "platform/SoundPlayer.h"
#include "platform/Surfaces.h"
#include "platform/VisionService.h"
#include "platform/WindowListService.h"
#include "platform/Workspace.h"

Desktop::Desktop() = default;
Desktop::~Desktop() = default;
