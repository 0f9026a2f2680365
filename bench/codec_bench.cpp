// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the receive path as the worker runs it: reads appended to a rolling buffer, complete
// frames taken off by the splitter, each frame checked and applied to the radio state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "civ/frame.hpp"
#include "link/civ_worker.hpp"
#include "link/poll_frames.hpp"
#include "link/reply_rules.hpp"
#include "rigsim/sim_radio.hpp"

namespace {

constexpr std::uint32_t SEED = 7300;
constexpr std::size_t STREAM_BYTES = 4 << 20;
constexpr double NOISE_CHANCE = 0.05;     // stray bytes before a frame
constexpr double LOST_END_CHANCE = 0.01;  // a frame whose end byte never arrives
constexpr int NOISE_MAX_BYTES = 8;

// The simulated radio's answers to pass after pass of every poll frame, as a noisy line delivers
// them: now and then a few random bytes between frames, or a frame without its end byte.
Bytes build_stream() {
    SimRadio radio;
    std::mt19937 rng(SEED);
    std::bernoulli_distribution noise(NOISE_CHANCE), lost_end(LOST_END_CHANCE);
    std::uniform_int_distribution<int> noise_bytes(1, NOISE_MAX_BYTES), byte(0, 0xFF);
    const PollFrames polls = build_poll_frames();
    std::vector<PollFrame> pass = polls.fast;
    pass.insert(pass.end(), polls.slow.begin(), polls.slow.end());
    Bytes stream;
    while (stream.size() < STREAM_BYTES) {
        for (const PollFrame& poll : pass) {
            if (noise(rng)) {
                for (int n = noise_bytes(rng); n > 0; --n)
                    stream.push_back(static_cast<std::uint8_t>(byte(rng)));
            }
            const Bytes answer = radio.receive(poll.frame);
            stream.insert(stream.end(), answer.begin(), lost_end(rng) ? answer.end() - 1 : answer.end());
        }
    }
    return stream;
}

const Bytes& recorded_stream() {
    static const Bytes stream = build_stream();
    return stream;
}

// Read sizes of 1 to max_read bytes that add up to the stream's length.
std::vector<std::size_t> read_sizes(std::size_t total, std::size_t max_read) {
    std::mt19937 rng(SEED);
    std::uniform_int_distribution<std::size_t> size(1, max_read);
    std::vector<std::size_t> sizes;
    for (std::size_t left = total; left > 0; left -= sizes.back()) sizes.push_back(std::min(size(rng), left));
    return sizes;
}

// Runs the stream through the splitter in the given reads, handing each frame to on_frame; the frame count.
template <typename OnFrame>
std::int64_t split_stream(const Bytes& stream, const std::vector<std::size_t>& reads, OnFrame on_frame) {
    Bytes rolling;
    std::int64_t frames = 0;
    auto next = stream.begin();
    for (const std::size_t n : reads) {
        rolling.insert(rolling.end(), next, next + static_cast<std::ptrdiff_t>(n));
        next += static_cast<std::ptrdiff_t>(n);
        for (const Bytes& raw : extract_frames(rolling)) {
            on_frame(raw);
            ++frames;
        }
    }
    return frames;
}

// One pass over the whole stream per iteration; the argument is the largest read.
template <typename OnFrame>
void run(benchmark::State& state, OnFrame on_frame) {
    const Bytes& stream = recorded_stream();
    const auto reads = read_sizes(stream.size(), static_cast<std::size_t>(state.range(0)));
    std::int64_t frames = 0;
    for (auto _ : state) frames += split_stream(stream, reads, on_frame);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void splitter(benchmark::State& state) {
    run(state, [](const Bytes& raw) { benchmark::DoNotOptimize(raw.data()); });
}

void receive_path(benchmark::State& state) {
    RigState record;
    run(state, [&record](const Bytes& raw) {
        if (const auto frame = parse_civ_frame(raw)) apply_civ_reply(record, frame->payload);
    });
    benchmark::DoNotOptimize(record);
}

// The worker's read size, and a line that delivers a few bytes at a time.
void read_sizes_args(benchmark::internal::Benchmark* bench) {
    bench->ArgName("max_read")
        ->Arg(static_cast<std::int64_t>(READ_MAX_BYTES))
        ->Arg(16)
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(splitter)->Apply(read_sizes_args);
BENCHMARK(receive_path)->Apply(read_sizes_args);

}  // namespace

BENCHMARK_MAIN();
