#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/system/Boxes.h"

namespace velmora {

// Message, confirmation and input boxes as the windows show them, owned by a parent window.
class Boxes_Qt final : public Boxes {
public:
    explicit Boxes_Qt(QWidget* parent = nullptr) : m_parent(parent) {}
    void Set_Parent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text) override;
    void error(const QString& text) override;
    void messageWithDetails(const QString& text, const QString& details) override;
    void errorWithDetails(const QString& text, const QString& details) override;
    bool confirm(const QString& text) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& initial) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace velmora
