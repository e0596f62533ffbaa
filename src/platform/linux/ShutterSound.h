#pragma once

#include <QByteArray>

// A short camera-shutter sound made by the program itself (two filtered clicks), as a
// 16-bit mono WAV file. The same bytes every time.
QByteArray shutterSoundWav();
