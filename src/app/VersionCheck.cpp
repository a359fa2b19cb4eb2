#include "app/VersionCheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// What the web server answers for a product it knows no version of.
const QString UnknownVersion = QStringLiteral("VER. 0.000");

// The most of the answer that is read: a version text is a few bytes, and what a server sends beyond this is
// dropped unread instead of being kept in memory.
constexpr qint64 AnswerBound = 256;

// The answer of the version query, at most its first AnswerBound bytes; empty when the query failed or took longer
// than timeLimit.
QString queryVersion(const QUrl &url, int timeLimit)
{
    QNetworkAccessManager http;
    QNetworkReply *reply = http.get(QNetworkRequest(url));
    // Qt buffers no more of the answer than the bound while it is not read.
    reply->setReadBufferSize(AnswerBound);
    QByteArray answer;
    bool full = false;
    QEventLoop loop;
    const auto take = [&] {
        answer += reply->read(AnswerBound - answer.size());
        full = answer.size() == AnswerBound;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        take();
        if (full)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeLimit, &loop, &QEventLoop::quit);
    if (!reply->isFinished() && !full)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->isFinished())
        take();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool answered = reply->isFinished() ? reply->error() == QNetworkReply::NoError
                                              : full && status >= 200 && status < 300;
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    return answered ? QString::fromUtf8(answer) : QString();
}

} // namespace

int Conv_Version(const QString &text)
{
    static const QRegularExpression version(QStringLiteral("^[0-9]\\.[0-9]{3}$"));
    const qsizetype blank = text.indexOf(u' ');
    QString number = trimText(blank < 0 ? QStringView(text) : QStringView(text).mid(blank + 1));
    if (!version.match(number).hasMatch())
        return -1;
    return number.remove(1, 1).toInt();
}

bool Check_Version(const ProgramState &st, int timeLimit)
{
    const ProductRow &product = Product_Table(st.Product_Type);
    QUrl url(st.Settings.makerWebServer + QStringLiteral("/home/download/GetversionSW.asp"));
    url.setQuery(QStringLiteral("nomesw=") + product.softwareCode);
    const QString answer = trimText(queryVersion(url, timeLimit)).toUpper();
    if (answer.isEmpty() || answer == UnknownVersion)
        return false;
    const int local = Conv_Version(product.version);
    const int remote = Conv_Version(answer);
    return local != -1 && remote != -1 && remote > local;
}

QString downloadPageLink(const ProgramState &st, const QString &text)
{
    const QString address = st.Settings.makerWebServer + QStringLiteral("/Home/download/download.asp#")
        + Product_Table(st.Product_Type).hardwareCode;
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}
