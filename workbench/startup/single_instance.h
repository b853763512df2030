// One workbench at a time for a user and an application folder: the first
// process claims the instance and listens; a later one finds it claimed,
// asks the running one to come forward, and ends.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The instance of the application folder `folder`.
    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;

    // True when this process now holds the instance (or held it already);
    // false when another does, which has then been asked to come forward.
    bool claim();
    const QString& folder() const { return folder_; }

signals:
    // A later start asked this process to bring its window forward.
    void activationRequested();

private:
    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
