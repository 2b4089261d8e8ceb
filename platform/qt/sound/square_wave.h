// The sound module: a square wave on the default audio output, silent where there is none. It is a
// module of its own so that Qt Multimedia is loaded only when the first click sounds.
#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <memory>

class QAudioSink;

class SquareWave {
 public:
  SquareWave();
  ~SquareWave();
  SquareWave(const SquareWave&) = delete;
  SquareWave& operator=(const SquareWave&) = delete;

  // Starts a wave of the frequency lasting the given time and returns at once.
  void Start(int frequency, int milliseconds);
  void Stop();
  // The loudness of the waves that follow, 0 to 100 %; at 0 nothing is sent to the device.
  void SetVolume(int percent) { volume_ = percent; }

 private:
  bool Open();  // finds the device once; false when there is none

  bool tried_ = false;
  int volume_ = 100;
  std::unique_ptr<QAudioSink> sink_;
  QAudioFormat format_;
  QByteArray samples_;
  QBuffer buffer_;
};

// The samples of a square wave of the frequency lasting the given time in the format, at the volume (0 to
// 100 %: 100 swings to 6000 of the 16-bit range, lower ones follow a volume control's logarithmic scale).
QByteArray SquareWaveSamples(const QAudioFormat& format, int frequency, int milliseconds, int volume);

// The module's entry points, found by name when it is loaded.
extern "C" {
void* ZandekToneCreate();
void ZandekToneStart(void* wave, int frequency, int milliseconds);
void ZandekToneSetVolume(void* wave, int percent);
void ZandekToneStop(void* wave);
void ZandekToneDestroy(void* wave);
}
