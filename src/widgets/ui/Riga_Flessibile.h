#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

namespace velmora {

// Lays its widgets out left to right and starts a new row where the next one would not fit, so
// that a row of buttons stays whole in a narrow window and in the longer languages. The height
// follows the width.
class Riga_Flessibile final : public QLayout {
public:
    explicit Riga_Flessibile(QWidget* parent = nullptr, int spazio = 2);
    ~Riga_Flessibile() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int Disponi(const QRect& rect, bool soloMisura) const;

    QList<QLayoutItem*> m_voci;
    int m_spazio;
};

}  // namespace velmora
