#include "cli/report/cue_text.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "cli/report/cue_json.h"
#include "formats/base64.h"

namespace {

SpliceInfo Decoded(const char* base64) {
    return DecodeSpliceInfo(std::get<std::vector<std::uint8_t>>(DecodeBase64(base64)));
}

// The published splice_insert sample of SCTE 35, and its time_signal with Program End and
// Program Start; then the splice_insert encrypted, and with a descriptor loop one byte longer
// than the section holds.
TEST(CueLine, SaysTheCommandItsTimesAndTheSegmentations) {
    struct Case {
        const char* base64;
        const char* line;
    };
    const Case cases[] = {
        {"/DAvAAAAAAAA///wFAVIAACPf+/+c2nALv4AUsz1AAAAAAAKAAhDVUVJAAABNWLbowo=",
         "PID 0x01F4, packet 1234, 00:00:12.480: splice_insert, splice_event_id 0x4800008F, "
         "out_of_network 1, splice time 1936310318 (05:58:34.559), break_duration 5426421 "
         "(00:01:00.293), auto_return 1"},
        {"/DBIAAAAAAAA///wBQb+ek2ItgAyAhdDVUVJSAAAGH+fCAgAAAAALMvDRBEAAAIXQ1VFSUgAABl/"
         "nwgIAAAAACyk26AQAACZcuND",
         "PID 0x01F4, packet 1234, 00:00:12.480: time_signal, splice time 2051901622 "
         "(06:19:58.906), segmentation_type_id 0x11 (Program End), upid type 0x08 (TI), "
         "segmentation_type_id 0x10 (Program Start), upid type 0x08 (TI)"},
        {"/DAvAIQAAAAA///wFAVIAACPf+/+c2nALv4AUsz1AAAAAAAKAAhDVUVJAAABNWLbowo=",
         "PID 0x01F4, packet 1234, 00:00:12.480: encrypted (encryption_algorithm 2)"},
        {"/DAvAAAAAAAA///wFAVIAACPf+/+c2nALv4AUsz1AAAAAAALAAhDVUVJAAABNZt3JOQ=",
         "PID 0x01F4, packet 1234, 00:00:12.480: splice_insert, splice_event_id 0x4800008F, "
         "out_of_network 1, splice time 1936310318 (05:58:34.559), break_duration 5426421 "
         "(00:01:00.293), auto_return 1, problem: descriptor_loop_length 11 runs past the "
         "section: 10 bytes are left before the CRC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CueLine(Decoded(c.base64), 0x01F4, 1234, "00:00:12.480"), c.line);
    }
}

TEST(NinetyKhzTimeText, CutsToMillisecondsAndCountsHoursPastADay) {
    EXPECT_EQ(NinetyKhzTimeText(0), "00:00:00.000");
    EXPECT_EQ(NinetyKhzTimeText(89), "00:00:00.000");
    EXPECT_EQ(NinetyKhzTimeText(90), "00:00:00.001");
    EXPECT_EQ(NinetyKhzTimeText((std::uint64_t{1} << 33) - 1), "26:30:43.717");
}

// The published time_signal - Placement Opportunity Start in JSON: every field, in order.
TEST(CueJson, CarriesEveryField) {
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
        "protocol_version": 0, "encrypted": false, "pts_adjustment": 0, "cw_index": 255,
        "tier": 4095, "splice_command_length": 5,
        "command": "time_signal", "splice_command_type": 6,
        "splice_time": 1924989008, "splice_time_text": "05:56:28.766",
        "events": [],
        "descriptors": [{
            "tag": 2, "name": "segmentation_descriptor", "length": 28, "identifier": "CUEI",
            "segmentation_event_id": 1207959694, "cancelled": false,
            "segmentation_type_id": 52, "segmentation_type": "Provider Placement Opportunity Start",
            "upid_type": 8, "upid_type_name": "TI", "upid": "000000002CA0A18A",
            "segment_num": 2, "segments_expected": 0,
            "segmentation_duration": 27630000, "segmentation_duration_text": "00:05:07.000",
            "delivery_not_restricted": false, "web_delivery_allowed": false,
            "no_regional_blackout": true, "archive_allowed": true, "device_restrictions": 3}],
        "problem": null})");
    EXPECT_EQ(CueJson(Decoded(
                  "/DA0AAAAAAAA///wBQb+cr0AUAAeAhxDVUVJSAAAjn/PAAGlmbAICAAAAAAsoKGKNAIAmsnRfg==")),
              expected);
}

// A splice_insert's event in JSON, its time adjusted over the wrap of the 33-bit clock.
TEST(CueJson, CarriesTheEventsAdjustedTimes) {
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"([{
        "splice_event_id": 1207959695, "cancelled": false, "out_of_network": true,
        "program_splice": true, "splice_immediate": false,
        "splice_time": 900000, "splice_time_text": "00:00:10.000",
        "break_duration": 5426421, "break_duration_text": "00:01:00.293", "auto_return": true,
        "unique_program_id": 0, "avail_num": 0, "avails_expected": 0}])");
    EXPECT_EQ(
        CueJson(Decoded("/DAvAAGMo/ty///wFAVIAACPf+/+c2nALv4AUsz1AAAAAAAKAAhDVUVJAAABNTX1hpg="))
            .at("events"),
        expected);
}

}  // namespace
