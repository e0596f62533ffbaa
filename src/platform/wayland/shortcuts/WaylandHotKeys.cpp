// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/WaylandHotKeys.h"

#include "platform/linux/KeyBindingText.h"

#include <QtDebug>
#include <algorithm>

// Keeps the registered key combinations and either has a binder bind them or writes them out as
// configuration lines. Registering and unregistering start a zero-length timer, and its timeout
// hands the binder the whole set. Presses and answers come back from the binder by name, so
// nameOf() must give the same word then as it gave when the set was bound. Answers are stored in
// the registrations; the answer handler carries no data and only tells its owner to read them
// again. Without a binder the timer is not started, and guidance() builds the lines on request.
WaylandHotKeys::WaylandHotKeys(std::unique_ptr<ShortcutBinder> binder, QString configuration, QString program)
    : binder_(std::move(binder)), configuration_(std::move(configuration)), program_(std::move(program)) {
  bindTimer_.setSingleShot(true);
  bindTimer_.setInterval(0);
  QObject::connect(&bindTimer_, &QTimer::timeout, [this] { bindNow(); });
  if (binder_) {
    binder_->activated = [this](const QString &name) { activated(name); };
    binder_->answered = [this](const QString &name, const std::optional<QString> &trigger, const QString &refusal) {
      answered(name, trigger, refusal);
    };
    binder_->wayChanged = [this] { forgetAnswers(); };
  }
}

WaylandHotKeys::~WaylandHotKeys() = default;

void WaylandHotKeys::installHandler(Handler handler) {
  handler_ = std::move(handler);
}

// Gives nothing for a combination that is already registered or a key that KeyBindingText has no
// name for, and stores nothing then. A reference only means the registration was accepted here:
// the desktop may still refuse it later, which refused() tells.
std::optional<HotKeyRef> WaylandHotKeys::registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) {
  const bool taken = std::any_of(registrations_.begin(), registrations_.end(), [&](const auto &entry) {
    return entry.second.keyCode == keyCode && entry.second.modifiers == modifiers;
  });
  if (taken || !KeyBindingText::keyName(keyCode)) {
    return std::nullopt;
  }
  if (!binder_ && !told_) {
    told_ = true;
    qInfo() << "On Wayland the compositor owns the keys: bind them to `vistel area`, `vistel screen` and the other "
               "commands (`vistel shortcuts --print sway|hyprland|river` writes the lines).";
  }
  // References count up from 1 and are not reused, so an old one finds no entry rather than a
  // newer registration.
  const HotKeyRef ref = next_++;
  registrations_.emplace(ref, Registration{keyCode, modifiers, id, std::nullopt, QString()});
  bindSoon();
  return ref;
}

void WaylandHotKeys::unregisterHotKey(HotKeyRef ref) {
  if (registrations_.erase(ref) > 0) {
    bindSoon();
  }
}

// Starts no bind of its own: the texts are read when bindNow() runs, so a description given in the
// same turn as the registration is in time.
void WaylandHotKeys::describe(HotKeyID id, const QString &name, const QString &title) {
  descriptions_.insert_or_assign(id.number, Description{name, title});
}

// False while the desktop has not answered yet: only an answer that is set but holds no trigger is
// a refusal.
bool WaylandHotKeys::refused(HotKeyRef ref) const {
  const auto entry = registrations_.find(ref);
  return entry != registrations_.end() && entry->second.answer && !*entry->second.answer;
}

QString WaylandHotKeys::refusalReason(HotKeyRef ref) const {
  const auto entry = registrations_.find(ref);
  return entry != registrations_.end() ? entry->second.refusal : QString();
}

// None stands for both "not answered yet" and "refused"; refused() tells them apart.
std::optional<QString> WaylandHotKeys::boundTrigger(HotKeyRef ref) const {
  const auto entry = registrations_.find(ref);
  if (entry == registrations_.end() || !entry->second.answer) {
    return std::nullopt;
  }
  return *entry->second.answer;
}

HotKeyGuidance WaylandHotKeys::guidance() const {
  if (binder_ && !binder_->consentDesktop().isEmpty()) {
    HotKeyGuidance guidance;
    guidance.way = HotKeyGuidance::Way::consent;
    guidance.desktop = binder_->consentDesktop();
    guidance.consented = binder_->consented();
    return guidance;
  }
  if (binder_) {
    return {};
  }
  HotKeyGuidance guidance;
  guidance.way = HotKeyGuidance::Way::configuration;
  guidance.desktop = configuration_;
  const auto compositor = KeyBindingText::compositorNamed(configuration_);
  if (!compositor) {
    return guidance;
  }
  std::vector<const Registration *> ordered;
  for (const auto &[ref, registration] : registrations_) {
    ordered.push_back(&registration);
  }
  // The map is ordered by reference, so registering a shortcut anew would move its line; sorting
  // by id number keeps the lines in place.
  std::sort(ordered.begin(), ordered.end(), [](const auto *a, const auto *b) { return a->id.number < b->id.number; });
  for (const Registration *registration : ordered) {
    const std::optional<QString> line = KeyBindingText::configLine(
        *compositor, registration->keyCode, registration->modifiers, {program_, nameOf(registration->id)});
    if (line) {
      guidance.lines << *line;
    }
  }
  return guidance;
}

void WaylandHotKeys::setConsent(bool consent) {
  if (!binder_) {
    return;
  }
  binder_->setConsent(consent);
  forgetAnswers();
  bindSoon();
}

// Clears the answers before calling the handler, so that a handler which reads them back finds
// them unset.
void WaylandHotKeys::forgetAnswers() {
  for (auto &[ref, registration] : registrations_) {
    registration.answer.reset();
    registration.refusal.clear();
  }
  if (answerHandler_) {
    answerHandler_();
  }
}

// An id without a description goes by its number: id 7 is bound, answered and reported as "7".
QString WaylandHotKeys::nameOf(HotKeyID id) const {
  const auto description = descriptions_.find(id.number);
  return description != descriptions_.end() ? description->second.name : QString::number(id.number);
}

// Starting a running timer restarts it, so three registrations in one turn lead to one bind.
// bindNow() uses the binder unchecked and relies on the test here.
void WaylandHotKeys::bindSoon() {
  if (binder_) {
    bindTimer_.start();
  }
}

// The whole set at once: a desktop may ask the user about each new set, and the portal
// binds a session's shortcuts only once.
void WaylandHotKeys::bindNow() {
  // With no registrations left the set goes out empty, which removes the earlier bindings.
  std::vector<ShortcutBinder::Shortcut> shortcuts;
  for (auto &[ref, registration] : registrations_) {
    registration.answer.reset();
    registration.refusal.clear();
    const auto description = descriptions_.find(registration.id.number);
    shortcuts.push_back({nameOf(registration.id),
                         description != descriptions_.end() ? description->second.title : nameOf(registration.id),
                         registration.keyCode, registration.modifiers});
  }
  binder_->bind(shortcuts);
}

void WaylandHotKeys::activated(const QString &name) {
  for (const auto &[ref, registration] : registrations_) {
    if (nameOf(registration.id) == name && handler_) {
      // Returns right after the call, so the loop does not go on over a map the handler may have
      // changed.
      handler_(registration.id);
      return;
    }
  }
}

void WaylandHotKeys::answered(const QString &name, const std::optional<QString> &trigger, const QString &refusal) {
  for (auto &[ref, registration] : registrations_) {
    if (nameOf(registration.id) == name) {
      // A refusal sets the outer optional and leaves the inner one empty, which differs from the
      // unset state before an answer.
      registration.answer = trigger;
      registration.refusal = trigger ? QString() : refusal;
    }
  }
  if (answerHandler_) {
    answerHandler_();
  }
}
