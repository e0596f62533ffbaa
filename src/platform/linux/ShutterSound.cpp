// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/ShutterSound.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int sampleRate = 22050;

// WAV files store numbers with the low byte first, so values are converted whatever the machine's
// own order is.
void appendLE32(QByteArray &out, uint32_t value) {
  const auto le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char *>(&le), 4);
}
void appendLE16(QByteArray &out, uint16_t value) {
  const auto le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char *>(&le), 2);
}

// A click: noise through a one-pole low-pass, falling off exponentially, over a short thump.
void addClick(std::vector<double> &samples, double at, double decay, double gain, double smoothing, uint32_t seed) {
  uint32_t state = seed;
  double low = 0;
  // A start of 0.075 s becomes sample 1653.
  const size_t start = static_cast<size_t>(at * sampleRate);
  for (size_t i = start; i < samples.size(); ++i) {
    const double t = double(i - start) / sampleRate;
    const double envelope = std::exp(-t / decay);
    // The envelope falls below this after about 9.2 times `decay`: roughly 0.11 s for a decay of
    // 0.012.
    if (envelope < 1e-4) {
      break;
    }
    // The unsigned product wraps around at 32 bits by design. A fixed seed gives the same noise on
    // every call.
    state = state * 1664525U + 1013904223U;
    // The upper 24 bits are scaled to 0..1 and then stretched to -1..1.
    const double noise = (double(state >> 8) / double(1U << 24)) * 2 - 1;
    // `low` moves a fraction of the way to each new noise value; a smaller `smoothing` gives a
    // duller click.
    low += smoothing * (noise - low);
    const double thump = std::sin(2 * M_PI * 140 * t) * std::exp(-t / (decay * 0.6));
    // Samples are added to, not replaced, so a later click mixes with the tail of an earlier one.
    samples[i] += gain * envelope * (0.8 * low + 0.35 * thump);
  }
}

} // namespace

QByteArray shutterSoundWav() {
  // 0.2 s at 22050 samples per second makes 4410 samples.
  std::vector<double> samples(static_cast<size_t>(0.2 * sampleRate));
  addClick(samples, 0.0, 0.012, 0.9, 0.55, 7);
  addClick(samples, 0.075, 0.022, 0.75, 0.35, 11);
  // The largest distance from zero on either side. The lower bound keeps the division below from
  // dividing by zero.
  const double peak = std::max(1e-9, std::abs(*std::max_element(samples.begin(), samples.end(), [](double a, double b) {
                                 return std::abs(a) < std::abs(b);
                               })));

  QByteArray wav;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  wav.append("RIFF", 4);
  // The size counts everything after these first 8 bytes: 36 bytes of header plus 8820 of samples
  // make 8856.
  appendLE32(wav, 36 + dataBytes);
  wav.append("WAVEfmt ", 8);
  appendLE32(wav, 16);
  appendLE16(wav, 1); // PCM
  appendLE16(wav, 1); // mono
  appendLE32(wav, sampleRate);
  // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
  // 16-bit mono.
  appendLE32(wav, sampleRate * 2);
  appendLE16(wav, 2);
  appendLE16(wav, 16);
  wav.append("data", 4);
  appendLE32(wav, dataBytes);
  for (double s : samples) {
    // Dividing by the peak scales the loudest sample to 0.7 of full range, about 22937, so the
    // conversion to 16 bits cannot overflow.
    appendLE16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s / peak * 0.7 * 32767))));
  }
  return wav;
}
