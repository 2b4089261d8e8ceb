// Finds and loads the sound module beside the game (build tree) or in its library folder (installed).
#include "platform/qt/qt_sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ZANDEK_TONE_FROM_BIN
#define ZANDEK_TONE_FROM_BIN "../lib/zandek"
#endif

SoundModule::~SoundModule() {
  if (wave_ != nullptr) destroy_(wave_);
  // The module stays loaded: Qt Multimedia keeps threads of its own until the process ends.
}

bool SoundModule::Load() {
  if (tried_) return wave_ != nullptr;
  tried_ = true;
  const QString here = QCoreApplication::applicationDirPath();
  const QString candidates[] = {
      here + QStringLiteral("/libzandek-tone.so"),
      here + QStringLiteral("/../libzandek-tone.so"),  // test and benchmark programs one folder down
      here + QStringLiteral("/" ZANDEK_TONE_FROM_BIN "/libzandek-tone.so"),
  };
  for (const QString& path : candidates) {
    if (!QFileInfo::exists(path)) continue;
    library_.setFileName(QDir::cleanPath(path));
    if (library_.load()) break;
  }
  if (!library_.isLoaded()) return false;
  auto create = reinterpret_cast<void* (*)()>(library_.resolve("ZandekToneCreate"));
  start_ = reinterpret_cast<void (*)(void*, int, int)>(library_.resolve("ZandekToneStart"));
  setVolume_ = reinterpret_cast<void (*)(void*, int)>(library_.resolve("ZandekToneSetVolume"));
  stop_ = reinterpret_cast<void (*)(void*)>(library_.resolve("ZandekToneStop"));
  destroy_ = reinterpret_cast<void (*)(void*)>(library_.resolve("ZandekToneDestroy"));
  if (create == nullptr || start_ == nullptr || setVolume_ == nullptr || stop_ == nullptr || destroy_ == nullptr)
    return false;
  wave_ = create();
  if (wave_ != nullptr) setVolume_(wave_, volume_);
  return wave_ != nullptr;
}

void SoundModule::Start(int frequency, int milliseconds) {
  if (Load()) start_(wave_, frequency, milliseconds);
}

void SoundModule::SetVolume(int percent) {
  volume_ = percent;
  if (wave_ != nullptr) setVolume_(wave_, percent);
}

void SoundModule::Stop() {
  if (wave_ != nullptr) stop_(wave_);
}
