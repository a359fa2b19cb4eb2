/*
 * Recovers the plain data of an encrypted meter telegram with OpenSSL. decryptWirelessTelegram()
 * chooses the vector and key by security mode, deriving the mode 7 key through
 * mode7EncryptionKey() and aesCmac(). It decrypts a copy of the blocks and writes it back only
 * once the copy begins as expected, so another key can still be tried on the same telegram.
 */
#include "mbus/WirelessDecryption.h"

#include <memory>

#include <openssl/core_names.h>
#include <openssl/evp.h>

namespace {

// Appends the lowest count bytes of value, least significant first: 0x12345678 gives 78 56 34 12
// with count 4 and 78 56 with count 2. count must not exceed 4, the width of value.
void appendNumber(QByteArray &bytes, quint32 value, int count)
{
    for (int index = 0; index < count; ++index)
        bytes.append(char(value >> (8 * index) & 0xFF));
}

// AES-128-CBC decryption without padding; false when the library refuses.
bool decryptCbc(const WirelessKey &key, const QByteArray &vector, char *data, int size)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    int finished = 0;
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    // Input and output are the same buffer, which EVP permits when they coincide exactly. Padding
    // is switched off before the final step, which would otherwise reject a last block that does
    // not end in padding bytes.
    return context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(),
               reinterpret_cast<const unsigned char *>(vector.constData()))
        == 1
        && EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1
        && EVP_DecryptUpdate(context.get(), bytes, &written, bytes, size) == 1
        && EVP_DecryptFinal_ex(context.get(), bytes + written, &finished) == 1 && written + finished == size;
}

} // namespace

WirelessKey aesCmac(const WirelessKey &key, const QByteArray &message)
{
    WirelessKey result {};
    const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "CMAC", nullptr), EVP_MAC_free);
    if (!mac)
        return result;
    const std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(
        EVP_MAC_CTX_new(mac.get()), EVP_MAC_CTX_free);
    // The parameter takes a writable char pointer, hence the array; length 0 lets OpenSSL measure
    // the string.
    char cipher[] = "AES-128-CBC";
    const OSSL_PARAM parameters[]
        = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, cipher, 0), OSSL_PARAM_construct_end()};
    size_t size = 0;
    if (context && EVP_MAC_init(context.get(), key.data(), key.size(), parameters) == 1
        && EVP_MAC_update(
               context.get(), reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()))
            == 1)
        EVP_MAC_final(context.get(), result.data(), &size, result.size());
    return result;
}

WirelessKey mode7EncryptionKey(const WirelessKey &key, quint32 messageCounter, quint32 identification)
{
    // 1 + 4 + 4 + 7 bytes make exactly one 16-byte AES block.
    QByteArray input(1, '\x00');
    appendNumber(input, messageCounter, 4);
    appendNumber(input, identification, 4);
    input.append(7, '\x07');
    return aesCmac(key, input);
}

bool decryptWirelessTelegram(WirelessTelegram &telegram, const WirelessKey &key)
{
    // Three blocks need 48 bytes from dataOffset on; a telegram cut shorter is refused, because
    // sliced() requires a range inside the array.
    const int size = telegram.encryptedBlocks * 16;
    if (size == 0 || telegram.dataOffset < 0 || telegram.dataOffset + size > telegram.bytes.size())
        return false;
    QByteArray vector;
    WirelessKey blockKey = key;
    if (telegram.securityMode == 5) {
        // 2 + 4 + 1 + 1 + 8 bytes fill the 16-byte vector that CBC needs.
        appendNumber(vector, telegram.alaManufacturer, 2);
        appendNumber(vector, telegram.alaAddress, 4);
        vector.append(char(telegram.alaVersion));
        vector.append(char(telegram.alaDeviceType));
        vector.append(8, char(telegram.accessNumber));
    } else if (telegram.securityMode == 7 && telegram.messageCounter) {
        blockKey = mode7EncryptionKey(key, *telegram.messageCounter, telegram.alaAddress);
        vector.fill('\x00', 16);
    } else {
        return false;
    }
    QByteArray blocks = telegram.bytes.sliced(telegram.dataOffset, size);
    // Without padding a wrong key still decrypts with no error, so the two leading 2F bytes are
    // what reveals it.
    if (!decryptCbc(blockKey, vector, blocks.data(), size) || !blocks.startsWith("\x2F\x2F"))
        return false;
    telegram.bytes.replace(telegram.dataOffset, size, blocks);
    return true;
}
