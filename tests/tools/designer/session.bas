dim ff as fillinfo
fc=getfgd:bc=getbkg
gprt  5 , 10 ,"Hello"
gprt  1 , 1 ,""
rectangle  10 , 20 , 39 , 59 ,fc,bc,1
rectangle  290 , 160 , 319 , 199 ,fc,bc,1
bn= 1 
redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)
x0( 0 )= 100 :y0( 0 )= 50 :x1( 0 )= 107 :y1( 0 )= 57 :des$( 0 )="Start button    "
x0( 1 )= 200 :y0( 1 )= 100 :x1( 1 )= 229 :y1( 1 )= 119 :des$( 1 )="Quit            "
