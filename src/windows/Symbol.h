#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

// A system symbol, drawn by name in one colour.
namespace Symbol {
// Paints the symbol `name` fitted into `box`.
void paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &color);
} // namespace Symbol

// A symbol as a widget of a fixed size, in a standard named colour or a window tone.
class SymbolView : public QWidget {
  Q_OBJECT

public:
  SymbolView(const QString &name, int size, QWidget *parent = nullptr);
  QString name() const { return name_; }
  void setName(const QString &name);
  // A standard colour name ("green"); empty for the tertiary tone.
  void setColorName(const QString &colorName);
  QString colorName() const { return colorName_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString name_;
  QString colorName_;
};
