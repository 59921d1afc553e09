#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket's address; false when the path does not fit one.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray file = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    return true;
}

// Asks the copy listening at the address to come forward; false when no copy
// answers within `timeoutMs` (a copy that hangs with its queue full included).
bool askRunningCopy(const sockaddr_un& address, int timeoutMs) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting and sending wait at most that long.
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (connected) {
        static const char request[] = "show\n";
        [[maybe_unused]] const ssize_t sent = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    }
    ::close(fd);
    return connected;
}

} // namespace

QString SingleInstance::DefaultName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(QStringLiteral("Vantero"));
    return QStringLiteral("Vantero");
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      // A bare name lies in the temporary folder, where every copy looks for it.
      m_path(QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name)) {}

SingleInstance::~SingleInstance() {
    if (m_listener < 0)
        return;
    delete m_notifier;
    ::close(m_listener);
    QFile::remove(m_path);
}

bool SingleInstance::Claim(int timeoutMs) {
    sockaddr_un address;
    if (!socketAddress(m_path, address))
        return true; // no socket can be made there: this copy runs on its own
    if (askRunningCopy(address, timeoutMs))
        return false;
    // Nobody answered: a socket file left by a crashed copy is removed.
    QFile::remove(m_path);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0)
        return true;
    // Only the user may connect; nobody can before listen() below.
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(m_listener, 8) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return true;
    }
    m_notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::AcceptStarts);
    return true;
}

void SingleInstance::AcceptStarts() {
    // Each later start connects once and asks the same thing: what it wrote
    // is not read.
    int fd = -1;
    while ((fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
        ::close(fd);
        emit ActivationRequested();
    }
}
