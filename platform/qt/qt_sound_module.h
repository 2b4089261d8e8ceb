// The loader of the sound module (the square wave): loaded the first time a tone sounds, not at start-up.
#pragma once

#include <QLibrary>

class SoundModule {
 public:
  SoundModule() = default;
  ~SoundModule();
  SoundModule(const SoundModule&) = delete;
  SoundModule& operator=(const SoundModule&) = delete;

  // Starts a wave of the frequency lasting the given time and returns at once; silent when the
  // module or an audio device is missing.
  void Start(int frequency, int milliseconds);
  void Stop();
  void SetVolume(int percent);  // kept for a module loaded later

 private:
  bool Load();

  bool tried_ = false;
  QLibrary library_;
  void* wave_ = nullptr;
  int volume_ = 100;
  void (*start_)(void*, int, int) = nullptr;
  void (*setVolume_)(void*, int) = nullptr;
  void (*stop_)(void*) = nullptr;
  void (*destroy_)(void*) = nullptr;
};
