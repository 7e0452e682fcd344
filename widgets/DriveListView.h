#pragma once

#include <QComboBox>

namespace browser {
class DriveList;
}

namespace widgets {

// Shows the drive list. Every way the user changes the selection (keys,
// wheel, the popup) becomes a choice the model may refuse; a refused one
// is undone on the spot, and the popup does not open while refused.
class DriveListView : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveListView(browser::DriveList &model, QWidget *parent = nullptr);

    void showPopup() override;

private:
    void showDrives();
    void showDrive();
    void userSelected(int index);

    browser::DriveList &m_model;
};

} // namespace widgets
