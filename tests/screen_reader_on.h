#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>

namespace minaseria::testing_window {

// Qt's own switch for assistive technology, which the platform turns on when a screen reader
// starts (the offscreen platform never does by itself), on for as long as this lives.
class ScreenReaderOn {
 public:
  ScreenReaderOn() { SetActive(true); }
  ~ScreenReaderOn() { SetActive(false); }
  ScreenReaderOn(const ScreenReaderOn&) = delete;
  ScreenReaderOn& operator=(const ScreenReaderOn&) = delete;

 private:
  static void SetActive(bool active) {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility =
        integration != nullptr ? integration->accessibility() : nullptr;
    if (accessibility != nullptr) accessibility->setActive(active);
  }
};

}  // namespace minaseria::testing_window
