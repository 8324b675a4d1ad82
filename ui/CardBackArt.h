#pragma once

class QPainter;

namespace tarvo::ui {

// The backs of our cards, drawn in card units (71 × 96). Designs 1 to 14 each have their own
// colour and pattern; any other design is the plain default back.
class CardBackArt {
  public:
    static constexpr int kDesigns = 14;

    static void draw(QPainter& painter, int design);

  private:
    static void pattern(QPainter& painter, int design);
};

}  // namespace tarvo::ui
