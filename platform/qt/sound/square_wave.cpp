// The speaker's square wave through QAudioSink, generated for the exact length of a tone.
#include "platform/qt/sound/square_wave.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

// Makes each tone as one finished block of samples that the audio sink reads from a buffer, so a
// tone ends by itself when the block runs out and no timer is needed. Start opens the device for
// the first audible tone, stops the tone before it, then generates and plays the new one. The C
// functions at the end pass the object around as an untyped pointer, from ZandekToneCreate to
// ZandekToneDestroy.
SquareWave::SquareWave() = default;

SquareWave::~SquareWave() {
  // The buffer is declared after the sink and so destroyed before it: the sink has to stop reading
  // first.
  Stop();
}

bool SquareWave::Open() {
  // One attempt only: after a failure later tones return here without searching for a device
  // again.
  if (tried_) return sink_ != nullptr;
  tried_ = true;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  const int rate = device.preferredFormat().sampleRate();
  format.setSampleRate(rate > 0 ? rate : 44100);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  // The fallback may have several channels or another sample type, which SquareWaveSamples allows
  // for.
  if (!device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid()) return false;
  format_ = format;
  sink_ = std::make_unique<QAudioSink>(device, format_);
  return true;
}

QByteArray SquareWaveSamples(const QAudioFormat& format, int frequency, int milliseconds, int volume) {
  const int rate = format.sampleRate();
  const int channels = std::max(1, format.channelCount());
  const int bytesPerSample = format.bytesPerSample();
  // Widened to 64 bits before multiplying. At 48000 Hz, 50 ms is 2400 frames; a rate, frequency or
  // time of zero or less gives an empty array.
  const qint64 frames = rate > 0 && frequency > 0 && milliseconds > 0 ? qint64(rate) * milliseconds / 1000 : 0;
  // Kept as a fraction so the pitch isn't rounded: 1000 Hz at 44100 gives 22.05 frames. The floor
  // of 1.0 stops the sign changing faster than once a frame.
  const double halfPeriod = std::max(1.0, rate / (2.0 * std::max(1, frequency)));  // in frames
  // The volume's steps sound even: Qt's logarithmic scale of a volume control, to the wave's amplitude.
  const double gain = QAudio::convertVolume(std::clamp(volume, 0, 100) / 100.0, QAudio::LogarithmicVolumeScale,
                                            QAudio::LinearVolumeScale);
  QByteArray samples(qsizetype(frames * channels * bytesPerSample), '\0');
  char* out = samples.data();
  for (qint64 frame = 0; frame < frames; ++frame) {
    const int sign = (qint64(double(frame) / halfPeriod) % 2) == 0 ? 1 : -1;
    for (int channel = 0; channel < channels; ++channel) {
      switch (format.sampleFormat()) {
        case QAudioFormat::UInt8: {
          // Unsigned samples rest at 128, so full volume swings between 96 and 160.
          const quint8 v = quint8(128 + sign * qRound(32 * gain));
          std::memcpy(out, &v, sizeof v);
          break;
        }
        case QAudioFormat::Int16: {
          const qint16 v = qint16(sign * qRound(6000 * gain));
          std::memcpy(out, &v, sizeof v);
          break;
        }
        case QAudioFormat::Int32: {
          // The 16-bit swing moved up 16 bits: 6000 * 65536 is 393216000, within the 32-bit range.
          const qint32 v = qint32(sign * qRound(6000 * gain * 65536));
          std::memcpy(out, &v, sizeof v);
          break;
        }
        case QAudioFormat::Float: {
          const float v = float(sign * 0.18 * gain);
          std::memcpy(out, &v, sizeof v);
          break;
        }
        default:
          break;  // left silent
      }
      out += bytesPerSample;
    }
  }
  return samples;
}

void SquareWave::Start(int frequency, int milliseconds) {
  // Open comes last, so a silent tone doesn't touch the device.
  if (frequency <= 0 || milliseconds <= 0 || volume_ <= 0 || !Open()) return;
  // QBuffer ignores setData while it is open, so the earlier tone is closed first.
  Stop();
  samples_ = SquareWaveSamples(format_, frequency, milliseconds, volume_);
  buffer_.setData(samples_);
  buffer_.open(QIODevice::ReadOnly);
  sink_->start(&buffer_);
}

void SquareWave::Stop() {
  if (sink_) sink_->stop();
  if (buffer_.isOpen()) buffer_.close();
}

extern "C" {
// Exported under its plain C name for lookup at run time; the caller owns the object until it
// passes it to ZandekToneDestroy.
__attribute__((visibility("default"))) void* ZandekToneCreate() {
  return new SquareWave;
}
__attribute__((visibility("default"))) void ZandekToneStart(void* wave, int frequency, int milliseconds) {
  static_cast<SquareWave*>(wave)->Start(frequency, milliseconds);
}
__attribute__((visibility("default"))) void ZandekToneSetVolume(void* wave, int percent) {
  static_cast<SquareWave*>(wave)->SetVolume(percent);
}
__attribute__((visibility("default"))) void ZandekToneStop(void* wave) {
  static_cast<SquareWave*>(wave)->Stop();
}
__attribute__((visibility("default"))) void ZandekToneDestroy(void* wave) {
  delete static_cast<SquareWave*>(wave);
}
}
