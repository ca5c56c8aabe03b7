#pragma once

#include <cstddef>
#include <string>

namespace tessera {

inline constexpr std::size_t kLargeDbcMessages = 2000;

// A machine's database as the public collections hold them: 2,000 messages,
// 29-bit and 11-bit, eight signals each in both byte orders, with comments,
// cycle times and value descriptions, CR LF.
inline const std::string& largeDbcFile()
{
    static const std::string text = [] {
        std::string t = "VERSION \"\"\r\n\r\n\r\nNS_ : \r\n\tCM_\r\n\tBA_DEF_\r\n\tBA_\r\n\tVAL_\r\n\r\nBS_:\r\n\r\n"
                        "BU_: Engine Gearbox Brakes Body VK31840\r\n\r\n";
        const char* nodes[] = {"Engine", "Gearbox", "Brakes", "Body"};
        std::string tail;
        for (std::size_t m = 0; m < kLargeDbcMessages; ++m) {
            const bool extended = m % 2 == 0;
            const std::size_t id = extended ? (0x80000000u | (0x18F00000u + m * 0x100 + 0x17)) : m % 2048;
            const std::string fileId = std::to_string(id);
            t += "BO_ " + fileId + " Message_" + std::to_string(m) + ": 8 " + nodes[m % 4] + "\r\n";
            for (int s = 0; s < 8; ++s) {
                const bool motorola = (m + s) % 3 == 0;
                const int start = motorola ? s * 8 + 7 : s * 8;
                t += " SG_ Signal_" + std::to_string(m) + "_" + std::to_string(s) + " : " + std::to_string(start) +
                     "|8@" + (motorola ? "0" : "1") + "+ (0.5,-40) [-40|87.5] \"degC\" VK31840,Body\r\n";
            }
            t += "\r\n";
            tail += "CM_ BO_ " + fileId + " \"Values of unit " + std::to_string(m) + "\";\r\n";
            tail += "BA_ \"GenMsgCycleTime\" BO_ " + fileId + " " + std::to_string(10 * (m % 100 + 1)) + ";\r\n";
            tail += "VAL_ " + fileId + " Signal_" + std::to_string(m) + "_0 0 \"Off\" 1 \"On\" 2 \"Error\" ;\r\n";
        }
        t += "BA_DEF_ BO_  \"GenMsgCycleTime\" INT 0 65535;\r\nBA_DEF_DEF_  \"GenMsgCycleTime\" 0;\r\n";
        return t + tail;
    }();
    return text;
}

} // namespace tessera
