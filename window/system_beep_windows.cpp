#include <QApplication>

#include "system_beep.h"

namespace minaseria {

// Qt's Windows platform sounds the user's default beep (MessageBeep), as set in the sound
// control panel.
void SoundSystemBeep() {
  QApplication::beep();
}

}  // namespace minaseria
