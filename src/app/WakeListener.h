// The running copy's ear for a second start: a local socket at an address of
// the user's runtime folder (or of another private folder of the account),
// whose every connection means "bring your window forward".
#pragma once

#include <QObject>
#include <string>

class QSocketNotifier;

namespace kelvo {

class WakeListener : public QObject {
    Q_OBJECT
public:
    // Listens at `address`, replacing what a crashed copy left there. Only
    // the holder of the single-copy lock may listen. Listens nowhere when
    // the address cannot be used: a second start then only ends.
    WakeListener(const std::string& address, QObject* parent = nullptr);
    ~WakeListener() override;

    bool Listening() const { return fd_ >= 0; }

signals:
    void Woken();

private:
    void Accept();

    std::string address_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelvo
