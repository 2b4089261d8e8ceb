// The click's samples: today's loudness at full volume, quieter at every lower step, silence at 0.
#include "platform/qt/sound/square_wave.h"

#include <gtest/gtest.h>

#include <QAudioFormat>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Renders short clicks through SquareWaveSamples and checks the bytes that come back. One test
// decodes mono 16-bit clicks into numbers and walks the volume from 100 down to 0 and outside that
// range. The other repeats the check in four sample formats, measuring the first and last sample
// as a distance from silence. Each uses 8000 frames a second, so the expected sizes and wave
// positions follow from that rate.
QAudioFormat Format(QAudioFormat::SampleFormat sampleFormat, int channels = 1) {
  QAudioFormat format;
  format.setSampleRate(8000);
  format.setChannelCount(channels);
  format.setSampleFormat(sampleFormat);
  return format;
}

// The 16-bit samples of a 20 Hz click lasting 100 ms.
std::vector<int16_t> Click(int volume) {
  const QByteArray bytes = SquareWaveSamples(Format(QAudioFormat::Int16), 20, 100, volume);
  std::vector<int16_t> samples(size_t(bytes.size()) / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.constData(), size_t(bytes.size()));
  return samples;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(SquareWave, FullVolumeIsTheClickAsItWasAndEveryLowerStepIsQuieterDownToSilence) {
  // 800 frames: 200 up, 200 down, twice over, at full volume swinging to 6000 either way.
  const std::vector<int16_t> full = Click(100);
  ASSERT_EQ(full.size(), 800u);
  for (size_t i = 0; i < full.size(); ++i) ASSERT_EQ(full[i], (i / 200) % 2 == 0 ? 6000 : -6000) << "frame " << i;

  int louder = Peak(full);
  // Each step is measured against the one before it, so loudness must fall strictly from 100
  // through 90 down to 10.
  for (int volume = 90; volume >= 10; volume -= 10) {
    const std::vector<int16_t> click = Click(volume);
    ASSERT_EQ(click.size(), full.size()) << volume;
    EXPECT_LT(Peak(click), louder) << volume << " %";
    EXPECT_GT(Peak(click), 0) << volume << " %";
    // The shape is held too: a quieter click keeps the sign of the full one in every frame and
    // swings equally far both ways.
    for (size_t i = 0; i < click.size(); ++i) ASSERT_EQ(click[i], full[i] > 0 ? Peak(click) : -Peak(click)) << i;
    louder = Peak(click);
  }
  EXPECT_EQ(Peak(Click(0)), 0);
  EXPECT_EQ(Peak(Click(-5)), 0) << "below 0 is silence";
  EXPECT_EQ(Click(250), full) << "above 100 is the full loudness";
}

TEST(SquareWave, EverySampleFormatSwingsAboutItsMiddle) {
  const struct {
    QAudioFormat::SampleFormat format;
    int channels;
    int bytes;  // per sample
  } cases[] = {{QAudioFormat::UInt8, 1, 1},
               {QAudioFormat::Int16, 2, 2},
               {QAudioFormat::Int32, 1, 4},
               {QAudioFormat::Float, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.format));
    const QByteArray full = SquareWaveSamples(Format(c.format, c.channels), 20, 100, 100);
    const QByteArray half = SquareWaveSamples(Format(c.format, c.channels), 20, 100, 50);
    const QByteArray none = SquareWaveSamples(Format(c.format, c.channels), 20, 100, 0);
    // 100 ms at 8000 frames a second is 800 frames; stereo Int16 gives 800 * 2 * 2 = 3200 bytes.
    ASSERT_EQ(full.size(), 800 * c.channels * c.bytes);
    // The first sample (high) and the last (low) of each, as a distance from the format's silence.
    const auto swing = [&c](const QByteArray& b, qsizetype at) -> double {
      const char* p = b.constData() + at;
      switch (c.format) {
        case QAudioFormat::UInt8:
          // Unsigned 8-bit sound rests at 128, not 0, so the middle is taken off to compare like
          // the signed formats.
          return double(uint8_t(*p)) - 128;
        case QAudioFormat::Int16: {
          int16_t v;
          std::memcpy(&v, p, 2);
          return v;
        }
        case QAudioFormat::Int32: {
          int32_t v;
          std::memcpy(&v, p, 4);
          return v;
        }
        default: {
          float v;
          std::memcpy(&v, p, 4);
          return v;
        }
      }
    };
    // A byte offset: 3200 - 2 = 3198 for stereo Int16, the second channel of frame 799, which lies
    // in a low half (799 / 200 = 3, odd).
    const qsizetype last = full.size() - c.bytes;
    EXPECT_GT(swing(full, 0), swing(half, 0));
    EXPECT_GT(swing(half, 0), 0);
    EXPECT_EQ(swing(none, 0), 0);
    EXPECT_EQ(swing(full, last), -swing(full, 0));
    EXPECT_EQ(swing(none, last), 0);
  }
}

}  // namespace
