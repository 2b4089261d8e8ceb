// The headless platform's pictures and drawing: stand-in bitmaps, recorded calls, RGB32 buffers in memory.
#include <algorithm>

#include "platform/common/pixels.h"
#include "platform/headless/headless.h"

namespace {

int PictureSide(const std::string& name, int& height) {
  if (name == "ZANDEKTAB") return height = 480, 640;
  if (name == "ZANDEKLOGO") return height = 38, 160;
  if (name == "1" || name == "5" || name == "25" || name == "100" || name == "BG") return height = 22, 22;
  if (name == "ONE" || name == "TWO" || name == "THREE" || name == "FOUR" || name == "FIVE" || name == "SIX")
    return height = 50, 50;
  if (name == "ON" || name == "OFF" || name == "POINTRBG") return height = 37, 37;
  if (name == "ICON") return height = 32, 32;
  return height = 0, 0;
}

Colour NameColour(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h & 0xFFFFFFu;
}

// A picture loaded while nothing was drawn has its size but no pixels: drawing it draws nothing.
bool HasPixels(const HeadlessImage* image) {
  return image != nullptr && image->pixels.size() == size_t(image->width) * size_t(image->height);
}

}  // namespace

// ---- pictures ----

Picture HeadlessPlatform::AddPicture(const HeadlessImage& image) {
  Picture p = nextPicture_++;
  pictures_[p] = image;
  return p;
}

const HeadlessImage* HeadlessPlatform::FindPicture(Picture picture) const {
  auto it = pictures_.find(picture);
  return it == pictures_.end() ? nullptr : &it->second;
}

Picture HeadlessPlatform::LoadPicture(const std::string& resourceName) {
  int height = 0;
  int width = PictureSide(resourceName, height);
  if (width == 0) return 0;
  // A stand-in of the right size: a colour of its own, white outside a centred disc for the
  // chips and the puck, and the matching white-on-black disc for their masks.
  HeadlessImage image;
  image.width = width;
  image.height = height;
  // While nothing is drawn the stand-in keeps its size, which the drawing record shows, but no pixels:
  // painting a 640 x 480 table nobody sees was most of the start of a simulator's table.
  if (!drawingEnabled) {
    ++picturesLoaded;
    return AddPicture(image);
  }
  image.pixels.assign(size_t(width) * size_t(height), NameColour(resourceName));
  const bool disc = width == 22 || width == 37;
  const bool mask = resourceName == "BG" || resourceName == "POINTRBG";
  if (disc) {
    const int r = width / 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
        const bool inside = dx * dx + dy * dy <= 4 * r * r;
        Colour& c = image.At(x, y);
        if (mask)
          c = inside ? 0xFFFFFF : 0x000000;
        else if (!inside)
          c = 0xFFFFFF;
      }
  }
  ++picturesLoaded;
  return AddPicture(image);
}

void HeadlessPlatform::DeletePicture(Picture picture) {
  if (pictures_.erase(picture) != 0) ++picturesDeleted;
}

Picture HeadlessPlatform::CapturePicture(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  HeadlessImage image;
  if (!drawingEnabled) return AddPicture(image);  // nothing is drawn, so nothing needs keeping
  // Both corners belong to the picture; what lies outside the window comes out black.
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
  CopyPixels(image.View(), 0, 0, WindowPixels().View(), x1, y1, image.width, image.height, SRCCOPY);
  return AddPicture(image);
}

void HeadlessPlatform::PutPicture(int x, int y, Picture picture, RasterOp op) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  DrawCall call{"PutPicture", x, y, 0, 0, picture, op, "", 0};
  const HeadlessImage* source = FindPicture(picture);
  if (source != nullptr) {
    call.width = source->width;
    call.height = source->height;
  }
  Record(call);
  HeadlessImage* target = Target();
  if (!drawingEnabled || !HasPixels(source) || target == nullptr) return;
  CopyPixels(target->View(), x, y, source->View(), 0, 0, source->width, source->height, op);
}

void HeadlessPlatform::PutPicturePart(Picture picture, int x, int y, int width, int height) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  Record(DrawCall{"PutPicturePart", x, y, width, height, picture, SRCCOPY, "", 0});
  const HeadlessImage* source = FindPicture(picture);
  HeadlessImage* target = Target();
  if (!drawingEnabled || !HasPixels(source) || target == nullptr) return;
  CopyPixels(target->View(), x, y, source->View(), x, y, width, height, SRCCOPY);
}

// ---- drawing targets ----

// The window's pixels, black until drawn on, are made only when something draws on the window or looks at
// it: a window nothing draws on, as the simulator's, never has them.
HeadlessImage& HeadlessPlatform::WindowPixels() const {
  if (window_.pixels.empty()) window_.pixels.assign(size_t(window_.width) * size_t(window_.height), 0);
  return window_;
}

HeadlessImage* HeadlessPlatform::Target() {
  if (target_ == 0) return drawingEnabled ? &WindowPixels() : &window_;
  HeadlessDialog* d = FindDialog(target_ / 1000);
  if (d == nullptr) return nullptr;
  HeadlessControl* c = d->Find(target_ % 1000);
  return c == nullptr || c->kind != ControlPictureArea ? nullptr : &c->surface;
}

void HeadlessPlatform::Record(const DrawCall& call) {
  if (!recordDrawing) return;
  DrawCall c = call;
  c.target = target_;
  drawCalls.push_back(c);
}

Colour HeadlessPlatform::PixelColour(int x, int y) {
  const HeadlessImage* target = Target();
  if (!HasPixels(target) || x < 0 || y < 0 || x >= target->width || y >= target->height) return 0;
  return target->At(x, y);
}

// ---- text, lines and rectangles ----

void HeadlessPlatform::TextOut(int x, int y, const std::string& text) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  Record(DrawCall{"TextOut", x, y, int(text.size()) * AverageCharWidth(), LineHeight(), 0, SRCCOPY, text, 0});
  HeadlessImage* target = Target();
  if (!drawingEnabled || target == nullptr || text.empty()) return;
  // Each character is its cell in the background colour with a bar of the text colour when it is not blank.
  const PixelView view = target->View();
  for (size_t i = 0; i < text.size(); ++i) {
    const int cx = x + int(i) * AverageCharWidth();
    FillPixels(view, cx, y, cx + AverageCharWidth() - 1, y + LineHeight() - 1, backColour_);
    if (text[i] != ' ') FillPixels(view, cx + 1, y + 3, cx + AverageCharWidth() - 2, y + LineHeight() - 4, textColour_);
  }
}

void HeadlessPlatform::LineTo(int x, int y) {
  Record(DrawCall{"LineTo", penX_, penY_, x, y, 0, SRCCOPY, "", 0});
  HeadlessImage* target = Target();
  if (drawingEnabled && target != nullptr) DrawLine(target->View(), penX_, penY_, x, y, pen_);
  penX_ = x;
  penY_ = y;
}

void HeadlessPlatform::Rectangle(int x1, int y1, int x2, int y2) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  Record(DrawCall{"Rectangle", x1, y1, x2, y2, 0, SRCCOPY, "", 0});
  HeadlessImage* target = Target();
  if (!drawingEnabled || target == nullptr) return;
  DrawRectangle(target->View(), x1, y1, x2, y2, pen_, brush_, hollowBrush_);
}
