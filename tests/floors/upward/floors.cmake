# Two floors on a third; the lowest includes upwards, one of the upper two includes the other.
ormel_floor(low)
ormel_floor(high ON low)
ormel_floor(side ON low)
