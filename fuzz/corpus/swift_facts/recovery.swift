struct A {
  var b = /a+b/ ; let c = #"raw \#(d)"#  /* open /* nested */
