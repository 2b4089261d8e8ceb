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

 private:
  bool Open();  // finds the device once; false when there is none

  bool tried_ = false;
  std::unique_ptr<QAudioSink> sink_;
  QAudioFormat format_;
  QByteArray samples_;
  QBuffer buffer_;
};

// The module's entry points, found by name when it is loaded.
extern "C" {
void* ZandekToneCreate();
void ZandekToneStart(void* wave, int frequency, int milliseconds);
void ZandekToneStop(void* wave);
void ZandekToneDestroy(void* wave);
}
