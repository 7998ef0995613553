// A screenshot written as PNG: the engine's encoder beside one plain libpng
// call compressing the same pixels into memory with the same (fast) setting.
#include <benchmark/benchmark.h>
#include <cstring>
#include <png.h>
#include <vector>

#include "Paired.h"
#include "engine/Image.h"

using namespace engine;

namespace {

constexpr int kShotW = 768, kShotH = 1024;

// A table-like frame: flat felt, soft gradients and some fine detail, so the
// compressor has the kind of work a real screenshot gives it.
std::vector<unsigned char> screenshotPixels() {
    std::vector<unsigned char> px(static_cast<size_t>(kShotW) * kShotH * 4);
    unsigned int noise = 12345;
    for (int y = 0; y < kShotH; ++y)
        for (int x = 0; x < kShotW; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * kShotW + x) * 4];
            noise = noise * 1103515245u + 12345u;
            const bool card = (x / 96) % 2 == 0 && (y / 140) % 3 != 2;
            p[0] = card ? 245 : static_cast<unsigned char>(20 + y / 16);
            p[1] = card ? static_cast<unsigned char>(240 - (x % 96) / 8) : 110;
            p[2] = card ? 235 : static_cast<unsigned char>(60 + ((noise >> 16) & 7));
            p[3] = 255;
        }
    return px;
}

// The engine's encoder, then libpng, on the same pixels in every iteration.
void BM_EnginePngOfAScreenshotBesidePlainLibpng(benchmark::State& state) {
    const std::vector<unsigned char> px = screenshotPixels();
    Image image;
    image.initWithRawData(px.data(), kShotW, kShotH);
    std::vector<unsigned char> out, plainOut;
    auto engine = [&] {
        if (!image.encode(Image::Format::PNG, out))
            state.SkipWithError("the picture did not encode");
        benchmark::DoNotOptimize(out.data());
    };
    auto plain = [&] {
        png_image shot;
        std::memset(&shot, 0, sizeof shot);
        shot.version = PNG_IMAGE_VERSION;
        shot.width = kShotW;
        shot.height = kShotH;
        shot.format = PNG_FORMAT_RGBA;
        shot.flags = PNG_IMAGE_FLAG_FAST;
        png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(shot);
        plainOut.resize(size);
        if (!png_image_write_to_memory(&shot, plainOut.data(), &size, 0, px.data(), 0, nullptr))
            state.SkipWithError("libpng did not encode");
        plainOut.resize(size);
        benchmark::DoNotOptimize(plainOut.data());
    };
    bench::inTurn(state, engine, plain);
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["baseline_bytes"] = static_cast<double>(plainOut.size());
}
BENCHMARK(BM_EnginePngOfAScreenshotBesidePlainLibpng)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
