// The speaker's square wave through QAudioSink, generated for the exact length of a tone.
#include "platform/qt/sound/square_wave.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

// Turns a frequency and a duration into a block of square-wave samples and hands it to the default
// audio output in pull mode. The C functions at the end wrap one object behind an untyped handle
// for the loader; the device is opened at the first valid Start, not at creation. Each Start stops
// the previous tone before it refills the shared sample buffer.
SquareWave::SquareWave() = default;

SquareWave::~SquareWave() {
  Stop();
}

bool SquareWave::Open() {
  if (tried_) return sink_ != nullptr;
  // Set before the attempt, so a failed open is not retried: later calls return false at once.
  tried_ = true;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  const int rate = device.preferredFormat().sampleRate();
  format.setSampleRate(rate > 0 ? rate : 44100);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  // Mono 16-bit is only the first choice; the device's own format may have other sample types and
  // more channels, hence the switch in Start.
  if (!device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid()) return false;
  format_ = format;
  sink_ = std::make_unique<QAudioSink>(device, format_);
  return true;
}

void SquareWave::Start(int frequency, int milliseconds) {
  if (frequency <= 0 || milliseconds <= 0 || !Open()) return;
  // The buffer must be closed before new data is set, as QBuffer refuses setData while open.
  Stop();
  const int rate = format_.sampleRate();
  const int channels = std::max(1, format_.channelCount());
  const int bytesPerSample = format_.bytesPerSample();
  const qint64 frames = qint64(rate) * milliseconds / 1000;
  // At 44100 frames a second, 441 Hz gives 50: frames 0 to 49 are high, 50 to 99 low. The floor of
  // 1 keeps very high frequencies from flipping more than once a frame.
  const double halfPeriod = std::max(1.0, rate / (2.0 * frequency));  // in frames
  samples_.resize(qsizetype(frames * channels * bytesPerSample));
  char* out = samples_.data();
  for (qint64 frame = 0; frame < frames; ++frame) {
    const bool high = (qint64(double(frame) / halfPeriod) % 2) == 0;
    for (int channel = 0; channel < channels; ++channel) {
      switch (format_.sampleFormat()) {
        case QAudioFormat::UInt8: {
          // Unsigned samples rest at 128, so these lie 32 either side.
          const quint8 v = high ? 160 : 96;
          std::memcpy(out, &v, sizeof v);
          break;
        }
        case QAudioFormat::Int16: {
          const qint16 v = high ? 6000 : -6000;
          std::memcpy(out, &v, sizeof v);
          break;
        }
        case QAudioFormat::Int32: {
          const qint32 v = high ? (6000 << 16) : -(6000 << 16);
          std::memcpy(out, &v, sizeof v);
          break;
        }
        case QAudioFormat::Float: {
          const float v = high ? 0.18f : -0.18f;
          std::memcpy(out, &v, sizeof v);
          break;
        }
        default:
          std::memset(out, 0, size_t(bytesPerSample));
          break;
      }
      out += bytesPerSample;
    }
  }
  buffer_.setData(samples_);
  buffer_.open(QIODevice::ReadOnly);
  sink_->start(&buffer_);
}

void SquareWave::Stop() {
  if (sink_) sink_->stop();
  if (buffer_.isOpen()) buffer_.close();
}

extern "C" {
__attribute__((visibility("default"))) void* ZandekToneCreate() {
  return new SquareWave;
}
__attribute__((visibility("default"))) void ZandekToneStart(void* wave, int frequency, int milliseconds) {
  static_cast<SquareWave*>(wave)->Start(frequency, milliseconds);
}
__attribute__((visibility("default"))) void ZandekToneStop(void* wave) {
  static_cast<SquareWave*>(wave)->Stop();
}
__attribute__((visibility("default"))) void ZandekToneDestroy(void* wave) {
  delete static_cast<SquareWave*>(wave);
}
}
