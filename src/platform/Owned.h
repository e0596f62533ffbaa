// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

// The one owner of a service that is always there. It has no empty state to start from, so a
// desktop that leaves a service out does not compile; only a moved-from owner is empty. The
// service is destroyed the way it was made, so an owner may be destroyed where its
// service's type is only declared.
template <class Service> class Owned {
public:
  template <std::derived_from<Service> Made>
  Owned(std::unique_ptr<Made> made) // NOLINT(google-explicit-constructor): owners pass as their service
      : service_(made.release(), &destroy) {
    if (!service_) {
      qFatal("A desktop service was made empty");
    }
  }
  template <std::derived_from<Service> Made>
  Owned(Owned<Made> &&other) // NOLINT(google-explicit-constructor)
      : service_(other.service_.release(), &destroy) {}

  Service &operator*() const { return *service_; }
  Service *operator->() const { return service_.get(); }
  operator Service &() const { return *service_; } // NOLINT(google-explicit-constructor)

private:
  template <class> friend class Owned;

  static void destroy(Service *service) {
    static_assert(std::has_virtual_destructor_v<Service>, "a service is destroyed through its interface");
    delete service;
  }

  std::unique_ptr<Service, void (*)(Service *)> service_;
};

// A service made in place, owned from the start.
template <class Service, class... Arguments> Owned<Service> makeOwned(Arguments &&...arguments) {
  return Owned<Service>(std::make_unique<Service>(std::forward<Arguments>(arguments)...));
}
