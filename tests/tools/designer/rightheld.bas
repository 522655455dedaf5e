dim ff as fillinfo
fc=getfgd:bc=getbkg
rectangle  75 , 33 , 82 , 40 ,fc,bc,1
bn=-1 
redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)
x0( 0 )= 0 :y0( 0 )= 0 :x1( 0 )= 0 :y1( 0 )= 0 :des$( 0 )="                "
