#pragma once
// Help > "Send Feedback...": like or dislike, a message and an optional
// e-mail address, posted to the feedback service over HTTPS only. The post
// runs in the background; the window stays usable and Send waits for it.
#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TAppForm;

class TFeedbackForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFeedbackForm(TAppForm &form);

    // Connection plus response time-out of one post.
    static constexpr int kTimeoutMs = 6000;

    QToolButton *Panel4 = nullptr;   // like
    QToolButton *Panel5 = nullptr;   // dislike
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    void BitBtn1Click();
    bool posting() const { return !m_reply.isNull(); }

signals:
    // A post ended: accepted or not (after its message box closed).
    void postFinished(bool accepted);

private:
    void choiceClicked(QToolButton *clicked, QToolButton *other);
    void limitMessage();
    void replyFinished();
    void endPost(bool accepted);

    TAppForm &m_form;
    QNetworkAccessManager *m_net;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
};

void SendFeedback1Click(TAppForm &f);
