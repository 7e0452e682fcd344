#pragma once

#include <QComboBox>
#include <functional>
#include <vector>

namespace widgets {

// The mounted volumes of real file systems; a drive's text is its mount
// point. The list is read again whenever it opens, so media mounted since
// show up.
class DriveList : public QComboBox
{
public:
    explicit DriveList(QWidget *parent = nullptr);

    QString Drive() const { return m_drive; }
    // Selects the volume that holds the full path `text`; throws
    // Failure(DeviceUnavailable) for a text that is no full path.
    void setDrive(const QString &text);

    void onChange(std::function<void()> handler) { m_changeHandler = std::move(handler); }

    void showPopup() override;

private:
    void reloadDrives();
    void select(const QString &drive);

    QString m_drive;
    std::vector<QString> m_drives;
    std::function<void()> m_changeHandler;
};

} // namespace widgets
