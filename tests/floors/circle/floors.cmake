# Three floors that stand on each other in a circle.
ormel_floor(a ON c)
ormel_floor(b ON a)
ormel_floor(c ON b)
