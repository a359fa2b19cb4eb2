/*
 * Checks the catalogue of product codes per model and the reading of options out of a code. The
 * first test walks over all product types and then pins the order of some lists; the second gives
 * single codes to GetOptionsFormProductCode and isBacnetIpCode.
 */
#include "params/ProductCodes.h"

#include <gtest/gtest.h>

#include "common/ProductIdentity.h"

TEST(ProductCodes, CatalogueOfEveryModel)
{
    int codes = 0;
    // Counts only types that have codes, as some types have an empty list.
    int models = 0;
    for (int type : productTypes()) {
        const QStringList list = productCodes(type);
        codes += int(list.size());
        models += !list.isEmpty();
        for (const QString &code : list) {
            EXPECT_TRUE(code.startsWith(Product_Table(type).hardwareCode)) << code.toStdString();
            EXPECT_TRUE(code.endsWith(QStringLiteral("-B2"))) << code.toStdString();
        }
    }
    EXPECT_EQ(codes, 420);
    EXPECT_EQ(models, 71);

    // Each base form runs through the same five endings: none, L4M, L4M-E, L4M-VPN and L4M-E-VPN.
    // The two forms IP and MSTP therefore give ten codes.
    EXPECT_EQ(productCodes(205),
              (QStringList{QStringLiteral("QXH205-IP-B2"), QStringLiteral("QXH205-IP-L4M-B2"),
                           QStringLiteral("QXH205-IP-L4M-E-B2"), QStringLiteral("QXH205-IP-L4M-VPN-B2"),
                           QStringLiteral("QXH205-IP-L4M-E-VPN-B2"), QStringLiteral("QXH205-MSTP-B2"),
                           QStringLiteral("QXH205-MSTP-L4M-B2"), QStringLiteral("QXH205-MSTP-L4M-E-B2"),
                           QStringLiteral("QXH205-MSTP-L4M-VPN-B2"), QStringLiteral("QXH205-MSTP-L4M-E-VPN-B2")}));
    EXPECT_EQ(productCodes(4),
              (QStringList{QStringLiteral("QXH004-B2"), QStringLiteral("QXH004-L4M-B2"),
                           QStringLiteral("QXH004-L4M-E-B2"), QStringLiteral("QXH004-L4M-VPN-B2"),
                           QStringLiteral("QXH004-L4M-E-VPN-B2")}));
    EXPECT_EQ(productCodes(100).first(), QStringLiteral("QXH100-2-B2"));
    EXPECT_EQ(productCodes(100).last(), QStringLiteral("QXH100-5-L4M-E-VPN-B2"));
    // The five codes of QXH100-2 take places 0 to 4, so the fourth ending of QXH100-5 is at 5 + 3
    // = 8.
    EXPECT_EQ(productCodes(100).indexOf(QStringLiteral("QXH100-5-L4M-VPN-B2")), 8);
    for (int type : {0, 3, 6, 8, 10, 22, 24, 27})
        EXPECT_TRUE(productCodes(type).isEmpty()) << type;
    for (int type : {117, 217, 300, 400, 131, 231})
        EXPECT_FALSE(productCodes(type).isEmpty()) << type;
}

TEST(ProductCodes, OptionsAndBacnetForm)
{
    struct Case {
        const char *code;
        bool modem, eSIM, vpn, bacnetIp;
    };
    const Case cases[] = {
        {"QXH205-IP-B2", false, false, false, true},
        {"QXH205-MSTP-L4M-E-B2", true, true, false, false},
        {"QXH100-5-L4M-VPN-B2", true, false, true, false},
        {"QXH004-L4M-E-VPN-B2", true, true, true, false},
        {" qxh205-ip-l4m-e-b2 ", true, true, false, false},  // options ignore case, the BACnet form does not
        {"QXHE-B2", false, false, false, false},              // the hardware code takes no part
        {"", false, false, false, false},
    };
    for (const Case &c : cases) {
        const ProductOptions options = GetOptionsFormProductCode(QString::fromLatin1(c.code));
        EXPECT_EQ(options.modem, c.modem) << c.code;
        EXPECT_EQ(options.eSIM, c.eSIM) << c.code;
        EXPECT_EQ(options.vpn, c.vpn) << c.code;
        // False covers both the MSTP codes and models without a BACnet form, such as QXH004.
        EXPECT_EQ(isBacnetIpCode(QString::fromLatin1(c.code)), c.bacnetIp) << c.code;
    }
}
