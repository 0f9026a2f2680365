// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/frame.hpp"

#include <gtest/gtest.h>

#include "support/hex.hpp"

namespace {

// Checks how frames that begin with FE FE and end with FD are built, cut from a stream and taken
// apart. extract_frames removes finished frames from the caller's buffer and leaves an unfinished
// one for the next read, so the splitting tests compare both the frames and what is left. The size
// limits have tests of their own, since a stream without an end byte would otherwise pile up.
// parse_civ_frame works on one whole frame and yields its two addresses and payload.
std::vector<std::string> frames_of(Bytes& buffer) {
    std::vector<std::string> out;
    for (const auto& frame : extract_frames(buffer)) out.push_back(bytes_to_hex(frame));
    return out;
}

TEST(BuildCiv, WrapsPayloadWithAddressesAndEndByte) {
    EXPECT_EQ(bytes_to_hex(build_civ(hex("03"))), "FE FE 94 E0 03 FD");
    EXPECT_EQ(bytes_to_hex(build_civ(hex("1C 00 01"))), "FE FE 94 E0 1C 00 01 FD");
    EXPECT_EQ(bytes_to_hex(build_civ(hex("03"), 0x194, 0x1E0)), "FE FE 94 E0 03 FD");  // lowest eight bits
}

struct SplitCase {
    const char* name;
    const char* stream;
    std::vector<std::string> frames;
    // The bytes that must still be in the buffer afterwards.
    const char* left;
};

class Splitter : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitter, SplitsStreamIntoFrames) {
    // A named buffer, because extract_frames changes it in place and the second check reads the
    // remainder.
    Bytes buffer = hex(GetParam().stream);
    EXPECT_EQ(frames_of(buffer), GetParam().frames);
    EXPECT_EQ(bytes_to_hex(buffer), GetParam().left);
}

// Only FD ends a frame. When one is lost, two frames come out as one; when one occurs in the data,
// the frame ends early and the bytes 02 03 behind it are dropped as garbage before the next FE FE.
// A frame starts at the first FE FE, so a third FE stays in it.
INSTANTIATE_TEST_SUITE_P(
    Stream, Splitter,
    ::testing::Values(
        SplitCase{"TwoFramesAfterGarbage",
                  "00 11 FE FE E0 94 03 00 00 20 14 00 FD FE FE E0 94 04 01 01 FD",
                  {"FE FE E0 94 03 00 00 20 14 00 FD", "FE FE E0 94 04 01 01 FD"},
                  ""},
        SplitCase{"PartialFrameKept", "33 FE FE E0 94 15 02", {}, "FE FE E0 94 15 02"},
        SplitCase{"LostEndByteJoinsFrames",
                  "FE FE E0 94 15 02 01 20 FE FE E0 94 15 11 00 12 FD",
                  {"FE FE E0 94 15 02 01 20 FE FE E0 94 15 11 00 12 FD"},
                  ""},
        SplitCase{"ThreePreambleBytesShiftFields", "FE FE FE E0 94 03 FD", {"FE FE FE E0 94 03 FD"}, ""},
        SplitCase{"EndByteInDataEndsFrame",
                  "FE FE E0 94 15 FD 02 03 FE FE E0 94 FB FD",
                  {"FE FE E0 94 15 FD", "FE FE E0 94 FB FD"},
                  ""},
        SplitCase{"GarbageOnlyUnderLimitKept", "01 02 FE", {}, "01 02 FE"}),
    [](const auto& info) { return info.param.name; });

TEST(Splitter, PartialFrameCompletesOnNextRead) {
    Bytes buffer = hex("33 FE FE E0 94 15 02");
    EXPECT_TRUE(extract_frames(buffer).empty());
    const auto more = hex("01 28 FD");
    // Appended behind the kept part, as a later read would be. The leading 33 was dropped by the
    // first call.
    buffer.insert(buffer.end(), more.begin(), more.end());
    EXPECT_EQ(frames_of(buffer), std::vector<std::string>{"FE FE E0 94 15 02 01 28 FD"});
}

TEST(Splitter, BoundsGarbageWithoutPreamble) {
    // 4096 bytes is the largest size left alone; one byte more and only the newest 128 remain.
    Bytes exact(4096, 0x11);
    extract_frames(exact);
    EXPECT_EQ(exact.size(), 4096u);

    Bytes over(4097, 0x11);
    // A different last byte shows that the end of the buffer is kept, not its start.
    over.back() = 0x22;
    extract_frames(over);
    ASSERT_EQ(over.size(), 128u);
    EXPECT_EQ(over.back(), 0x22);
}

TEST(Splitter, GivesUpPreambleThatNeverEnds) {
    // A stream that never sends FD must not grow the buffer without limit.
    Bytes buffer = hex("FE FE E0 94");
    // 10000 bytes pass the limit more than twice over, so the bound must hold again after the
    // first give-up.
    for (int i = 0; i < 10000; ++i) {
        buffer.push_back(0x55);
        extract_frames(buffer);
        ASSERT_LE(buffer.size(), 4096u);
    }
    // Once the stuck preamble is given up, a later complete frame still comes through.
    const auto frame = hex("FE FE E0 94 03 00 00 20 14 00 FD");
    buffer.insert(buffer.end(), frame.begin(), frame.end());
    EXPECT_EQ(frames_of(buffer), std::vector<std::string>{bytes_to_hex(frame)});
}

TEST(Splitter, PendingFrameOfExactlyLimitIsKept) {
    Bytes buffer = hex("FE FE");
    // Fills up behind the preamble to exactly the limit, with no end byte yet.
    buffer.resize(4096, 0x55);
    extract_frames(buffer);
    EXPECT_EQ(buffer.size(), 4096u);
    // The finished frame is 4097 bytes long and still comes out: the limit applies to a frame that
    // is waiting for its end.
    buffer.push_back(0xFD);
    EXPECT_EQ(extract_frames(buffer).size(), 1u);
}

TEST(ParseCivFrame, ChecksLengthPreambleAndEndByte) {
    // Preamble, addresses and end byte alone make five bytes; the shortest accepted frame has six,
    // one of them payload.
    EXPECT_FALSE(parse_civ_frame(hex("FE FE E0 94 FD")));
    EXPECT_FALSE(parse_civ_frame(hex("FE 00 E0 94 03 FD")));
    EXPECT_FALSE(parse_civ_frame(hex("FE FE E0 94 03 00")));
    const auto ok = parse_civ_frame(hex("FE FE E0 94 FB FD"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->dest, 0xE0);
    EXPECT_EQ(ok->src, 0x94);
    EXPECT_EQ(bytes_to_hex(ok->payload), "FB");

    // Fields are taken by position, so the third FE is read as the destination, E0 as the source,
    // and 94 slips into the payload.
    const auto shifted = parse_civ_frame(hex("FE FE FE E0 94 03 FD"));
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->dest, 0xFE);
    EXPECT_EQ(shifted->src, 0xE0);
    EXPECT_EQ(bytes_to_hex(shifted->payload), "94 03");
}

}  // namespace
