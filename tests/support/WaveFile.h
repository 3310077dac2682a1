#pragma once
// PCM WAV files for the sound tests and benchmarks.
#include <QByteArray>
#include <QtEndian>

namespace testsupport {

// The 44-byte header of a 16-bit PCM WAV file whose samples take `dataBytes`
// bytes, `channels` of them at `rate` a second. Its sizes claim `claimExtra`
// bytes more than that, as a file cut short would.
inline QByteArray PcmWaveHeader(quint32 dataBytes, quint32 rate, quint16 channels, quint32 claimExtra = 0)
{
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav += "RIFF";
    u32(36 + dataBytes + claimExtra);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(quint16(channels * 2));
    u16(16);
    wav += "data";
    u32(dataBytes + claimExtra);
    return wav;
}

}  // namespace testsupport
