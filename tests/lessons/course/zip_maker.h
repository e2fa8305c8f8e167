#pragma once
// Stored (uncompressed) zip archives for tests, written byte by byte so that
// a test can craft what no honest packer writes: names that climb out, absolute
// names, links.
#include <cstdint>
#include <string>
#include <vector>

namespace course_testing {

struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;  // a symbolic link whose target is the content
};

inline uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::vector<uint8_t> MakeZip(const std::vector<ZipEntry>& entries) {
    std::vector<uint8_t> out, central;
    auto put = [](std::vector<uint8_t>& to, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) to.push_back(uint8_t(value >> (8 * i)));
    };
    for (const ZipEntry& e : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(e.content), size = static_cast<uint32_t>(e.content.size());
        auto header = [&](std::vector<uint8_t>& to, bool isCentral) {
            put(to, isCentral ? 0x02014b50 : 0x04034b50, 4);
            if (isCentral) put(to, 0x0314, 2);  // made by: Unix
            put(to, 20, 2);                     // version needed
            put(to, 0, 2);                      // flags
            put(to, 0, 2);                      // stored
            put(to, 0, 4);                      // time and date
            put(to, crc, 4);
            put(to, size, 4);
            put(to, size, 4);
            put(to, static_cast<uint32_t>(e.name.size()), 2);
            put(to, 0, 2);  // extra
            if (isCentral) {
                put(to, 0, 2);  // comment
                put(to, 0, 2);  // disk
                put(to, 0, 2);  // internal attributes
                put(to, (e.link ? 0120777u : 0100644u) << 16, 4);
                put(to, offset, 4);
            }
            to.insert(to.end(), e.name.begin(), e.name.end());
        };
        header(out, false);
        out.insert(out.end(), e.content.begin(), e.content.end());
        header(central, true);
    }
    const uint32_t start = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put(out, 0x06054b50, 4);
    put(out, 0, 4);
    put(out, static_cast<uint32_t>(entries.size()), 2);
    put(out, static_cast<uint32_t>(entries.size()), 2);
    put(out, static_cast<uint32_t>(central.size()), 4);
    put(out, start, 4);
    put(out, 0, 2);
    return out;
}

}  // namespace course_testing
